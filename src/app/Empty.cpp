// Keeps the layer's target valid until it has sources.

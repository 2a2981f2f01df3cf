#pragma once

/// A bounded gauge with a regeneration rate. The hero's rage is one: skills are paid from it and hits refill
/// it.
class PlayerResource {
public:
    PlayerResource() = default;
    PlayerResource(int max, double rate);

    int getResourceQuantity() const { return quantity; }
    void setResourceQuantity(int value);
    void addResourceQuantity(int delta);

    /// A new maximum takes hold of the quantity only when that next changes.
    int getResourceMaxQuantity() const { return maxQuantity; }
    void setResourceMaxQuantity(int max);
    void addResourceMaxQuantity(int delta);
    void setResourceMaxQuantityWithMultiple(double factor);

    /// The rate setters answer whether the gauge still regenerates.
    double getResourceRegenerateRate() const { return regenerateRate; }
    bool setResourceRegenerateRate(double rate);
    bool addResourceRegenerateRate(double delta);
    bool setResourceRegenerateRateWithMultiple(double factor);

private:
    int quantity = 0;
    int maxQuantity = 100;
    double regenerateRate = 2.0;
};

#pragma once

/// A bounded gauge with a regeneration rate. The hero's rage is one: skills are paid from it and hits refill
/// it.
class PlayerResource {
public:
    static constexpr int kDefaultMaxQuantity = 100;
    static constexpr double kDefaultRegenerateRate = 2.0;

    PlayerResource() = default;
    PlayerResource(int max, double rate);

    /// Every quantity setter keeps the quantity in 0..maximum.
    int getResourceQuantity() const { return quantity; }
    void setResourceQuantity(int value);
    void addResourceQuantity(int delta);

    /// The maximum is never negative; a sum or product beyond the range of int stops at its top. A new
    /// maximum takes hold of the quantity only when that next changes.
    int getResourceMaxQuantity() const { return maxQuantity; }
    void setResourceMaxQuantity(int max);
    void addResourceMaxQuantity(int delta);
    void setResourceMaxQuantityWithMultiple(double factor);

    /// The rate is what one regeneration adds, never negative. The rate setters answer whether the gauge
    /// still regenerates.
    double getResourceRegenerateRate() const { return regenerateRate; }
    bool setResourceRegenerateRate(double rate);
    bool addResourceRegenerateRate(double delta);
    bool setResourceRegenerateRateWithMultiple(double factor);

private:
    int quantity = 0;
    int maxQuantity = kDefaultMaxQuantity;
    double regenerateRate = kDefaultRegenerateRate;
};

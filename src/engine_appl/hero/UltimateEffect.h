#pragma once

class XPlayer;

class UltimateEffect {
public:
    explicit UltimateEffect(XPlayer& hero) : hero_(hero) {}

private:
    XPlayer& hero_;
};

#pragma once

class XPlayer;

class HeroHud {
public:
    explicit HeroHud(XPlayer& hero) : hero_(hero) {}

private:
    XPlayer& hero_;
};

#pragma once

class XPlayer;

class SkillTimers {
public:
    explicit SkillTimers(XPlayer& hero) : hero_(hero) {}

private:
    XPlayer& hero_;
};

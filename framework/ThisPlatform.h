#pragma once
// Screen-shape checks.
class ThisPlatform {
public:
    // Width over height of 2.1 or more.
    static bool IsIphoneX();
    // Width over height, rounded to three decimals half to even, equal to 0.75.
    static bool IsTablet();
};

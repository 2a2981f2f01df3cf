#pragma once

/// Where a store's services (advertising, ratings, diagnostics) would attach. No host offers any.

enum HostFlag { kOfferWallFlag = 0, kInterstitialFlag = 1, kRatingPromptFlag = 2 };

inline bool isIphone = false;
inline bool isIpad = false;
inline bool isIpod = false;

inline void getDeviceType() {
    isIphone = true;
    isIpad = false;
    isIpod = false;
}

/// 1 when the host switches the `HostFlag` on.
inline int getFlag(int /*flag*/) {
    return 0;
}

inline void report_memory(int /*marker*/) {}
inline void userRating() {}
inline void hideBanner() {}
inline void adInstLoad() {}
inline void adInstLoadOne() {}
inline void adWallLoad() {}

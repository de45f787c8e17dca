#pragma once
// The two remote values of the game and their defaults.
struct RemoteData {
    int TimeShowInter = 0;  // seconds between interstitials, once a fetch has brought one
    int RateLevel = 5;      // the level at which the rating popup is offered
};

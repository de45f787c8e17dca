#pragma once
// The reward requests of the rewarded videos; a popup acts only on the id it asked for.
class AdsRewardID {
public:
    static constexpr int BuyDino = 1;
    static constexpr int UpgradeDino = 2;
    static constexpr int Revive = 3;
    static constexpr int WinX3 = 4;
    static constexpr int LoseX3 = 5;
    static constexpr int FreeMeat = 6;
};

/*
 * Answers questions about the login calendar from a fixed table and the stored record reached
 * through VumSave. Lookups read that record directly, while NextDay and Claim change it and save
 * at once.
 */
#include "data/LoginRewardModels.h"

#include <algorithm>

#include "data/VumSave.h"

namespace {

// The list is optional in the stored document, so it is created here before a claim is appended.
std::vector<int32_t>& daysForWriting() {
    auto& days = LoginRewardModels::GetData().DayOwners;
    if (!days) days.emplace();
    return *days;
}

}  // namespace

const std::vector<LoginRewardConfig>& LoginRewardModels::LoginRewardList() {
    using GameEnum::RewardType;
    static const std::vector<LoginRewardConfig> list = {
        {1, RewardType::Meat, 1000}, {2, RewardType::Dino, 2},  {3, RewardType::Dino, 4},
        {4, RewardType::Dino, 9},    {5, RewardType::Dino, 13},
    };
    return list;
}

LoginRewardData& LoginRewardModels::GetData() {
    return *VumSave::Config().LoginRewardData;
}

const LoginRewardConfig* LoginRewardModels::GetLoginRewardConfig(int day) {
    for (const LoginRewardConfig& c : LoginRewardList())
        if (c.Day == day) return &c;
    return nullptr;
}

const LoginRewardConfig* LoginRewardModels::GetLoginRewardConfigByValue(int value) {
    for (const LoginRewardConfig& c : LoginRewardList())
        if (c.Value == value) return &c;
    return nullptr;
}

void LoginRewardModels::NextDay() {
    GetData().Day += 1;
    VumSave::SaveVumConfig();
}

// Appends without looking for a duplicate; ask IsClaim first.
void LoginRewardModels::Claim(int day) {
    daysForWriting().push_back(day);
    VumSave::SaveVumConfig();
}

bool LoginRewardModels::IsClaim(int day) {
    const auto& days = GetData().DayOwners;
    return days && std::find(days->begin(), days->end(), day) != days->end();
}

bool LoginRewardModels::IsNotify() {
    return IsClaim(GetData().Day);
}

// The day count is not capped by the table: with a last day of 5, day 5 gives false and day 6
// gives true.
bool LoginRewardModels::IsMaxDay() {
    int last = 0;
    for (const LoginRewardConfig& c : LoginRewardList()) last = std::max(last, c.Day);
    return last < GetData().Day;
}

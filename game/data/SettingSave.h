#pragma once

// The blood setting ("setting_blood": 1 on, 0 off).
class SettingSave {
public:
    static void BloodOn();
    static void BloodOff();
    static bool IsBloodOn();
    static bool IsBloodOff();
};

#pragma once
// Pausing when the player looks away (the window loses its focus, the page is hidden), when the
// settings allow it. In a campaign match the pause popup opens and stays open on return, so the
// player resumes when ready; a multiplayer match, which has no pause, holds its time until the
// player is back. Everywhere, the sound is silenced while away and comes back on return.
class FocusPause {
public:
    // Listens to the platform's focus changes (once at start).
    static void Install();
    static void OnFocus(bool focused);

private:
    static void leave();
    static void comeBack();
};

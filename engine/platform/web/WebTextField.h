#pragma once
// Typing in the browser without a keyboard's key presses: SDL reads typed text from key presses
// only, so a phone's on-screen keyboard (it opens for a focused text field of the page) and an input
// method (Chinese, composed then committed) type nothing. While the game takes text, a hidden text
// field of the page holds the focus; what is typed or committed there reaches the game as SDL text
// events, and a deletion as a Backspace key.
namespace engine {

// Once a frame: focuses or releases the page's field as the game's text input starts or stops.
void syncWebTextField();

}  // namespace engine

#include "engine/platform/web/WebTextField.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstring>

namespace {

// Written by the page's field (UTF-8, NUL-terminated), then handed over by chomp_web_typed().
char typedText[256];

// Key and text events keep their window at the same place.
void push(SDL_Event& e) {
    if (SDL_Window* focus = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(focus);
    SDL_PushEvent(&e);
}

// The end of the longest run of whole UTF-8 characters that fits `room` bytes.
size_t wholeCharacters(const char* s, size_t length, size_t room) {
    if (length <= room) return length;
    size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return end;
}

// clang-format off
EM_JS(void, chomp_web_text_field, (int active), {
    var field = Module.chompTextField;
    if (!field) {
        field = document.createElement('textarea');
        field.setAttribute('autocomplete', 'off');
        field.setAttribute('autocapitalize', 'off');
        field.setAttribute('spellcheck', 'false');
        field.setAttribute('aria-hidden', 'true');
        // 16 px: phones zoom into a smaller field; out of sight but focusable.
        field.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
            'font-size:16px;resize:none;pointer-events:none;';
        // One character kept in the field, so an on-screen keyboard's delete always has one to take.
        var reset = function() { field.value = ' '; field.setSelectionRange(1, 1); };
        var send = function(text) {
            var chars = Array.from(text).filter(function(c) { return c >= ' '; });  // no line breaks
            for (var i = 0; i < chars.length; i += 40) {
                stringToUTF8(chars.slice(i, i + 40).join(''), _chomp_web_text_buffer(), 256);
                _chomp_web_typed();
            }
        };
        var take = function() {
            if (field.value.length < 1) _chomp_web_erase();
            else send(field.value.slice(1));
            reset();
        };
        // The characters of key presses come from the field's input instead (else twice).
        field.addEventListener('keypress', function(e) { e.stopPropagation(); });
        field.addEventListener('input', function(e) { if (!e.isComposing) take(); });
        field.addEventListener('compositionend', take);
        reset();
        document.body.appendChild(field);
        Module.chompTextField = field;
    }
    if (active && document.activeElement !== field) field.focus({preventScroll: true});
    if (!active && document.activeElement === field) field.blur();
});
// clang-format on

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* chomp_web_text_buffer() {
    return typedText;
}

// The text in typedText, as SDL text events of at most their size.
EMSCRIPTEN_KEEPALIVE void chomp_web_typed() {
    typedText[sizeof(typedText) - 1] = '\0';
    const char* s = typedText;
    size_t length = std::strlen(s);
    while (length > 0) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        const size_t n = wholeCharacters(s, length, sizeof(e.text.text) - 1);
        if (n == 0) break;
        std::memcpy(e.text.text, s, n);
        push(e);
        s += n;
        length -= n;
    }
}

EMSCRIPTEN_KEEPALIVE void chomp_web_erase() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        e.key.keysym.sym = SDLK_BACKSPACE;
        push(e);
    }
}
}

namespace engine {

void syncWebTextField() {
    static bool wasActive = false;
    const bool active = SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsTextInputActive();
    // While active every frame: a click on the canvas takes the page's focus away.
    if (active || wasActive) chomp_web_text_field(active ? 1 : 0);
    wasActive = active;
}

}  // namespace engine

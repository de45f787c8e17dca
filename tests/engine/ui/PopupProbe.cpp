/*
 * Registers the probe component and its click handlers under the names content uses.
 */
#include "UiFixture.h"

CHOMP_COMPONENT(ui_test::PopupProbe, "PopupProbe") {
    type.method("Next", &ui_test::PopupProbe::Next).method("Close", &ui_test::PopupProbe::Close);
}

/*
 * Loads a text resource through the current engine; a missing one gives empty text, which Parse
 * then rejects with an exception.
 */
#include "core/JsonUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

std::string JsonUtils::ParserContentDataToText(const std::string& txtFile) {
    auto text = engine::Engine::current().resources().loadText(txtFile);
    if (!text) {
        engine::logError("no text resource '", txtFile, "'");
        return {};
    }
    return *text;
}

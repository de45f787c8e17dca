#pragma once
// A pass over the stored save text before it is parsed, so that one unreadable token costs only its own
// member: a number past a double's range, a text that is not UTF-8 or holds a lone surrogate escape
// become null (the member keeps its default), each noted with its place ("/GameData/Meat: ..."). A
// member named twice in one record is noted too (the parser keeps the last). Text whose structure the
// pass cannot follow (cut short, unbalanced, nested past the parser's depth limit) comes back as it
// was, for the parser to refuse.
#include <string>
#include <vector>

class SaveTextCleaner {
public:
    static std::string Clean(const std::string& text, std::vector<std::string>& notes);
};

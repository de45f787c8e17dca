// tools/funclength, run on small sources: each function is measured from its first line to its
// closing brace, whatever braces its initialisers, literals and comments hold.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Command.h"
#include "TestEngine.h"

namespace {

testing_support::CommandResult lengths(const std::string& source, const std::string& options) {
    testing_support::TempDir dir;
    const std::string file = (dir.path() / "Sample.cpp").string();
    // The unnamed stream closes at the end of this statement, so the whole source is on disk
    // before the script reads it.
    std::ofstream(file) << source;
    return testing_support::runCommand("python3 " CHOMP_SOURCE_DIR "/tools/funclength/funclength.py " +
                                       options + " " + file + " 2>&1");
}

// What the script says of a source, without the folder it was written in.
std::string listed(const std::string& source) {
    // The functions the samples expect to see are 4 or 5 lines long, so a limit of 3 lists them.
    // Without --check the exit code stays 0 even then.
    const testing_support::CommandResult run = lengths(source, "--limit 3");
    EXPECT_EQ(run.code, 0) << run.output;
    std::string out;
    // Each piece starts at the file name, which cuts off the folder before it, and the search goes
    // on from the end of that line. If the last line has no newline, end is npos: the rest is
    // taken and the next search ends the loop.
    for (size_t at = 0; (at = run.output.find("Sample.cpp:", at)) != std::string::npos;) {
        const size_t end = run.output.find('\n', at);
        out += run.output.substr(at, end - at) + "\n";
        at = end;
    }
    return out;
}

TEST(FuncLengthTest, MeasuresEachFunctionFromItsFirstLineToItsClosingBrace) {
    struct Case {
        const char* what;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"a constructor's braced initialisers come before its body",
         "Tank::Tank(int n)\n"
         "    : size_{n},\n"
         "      fuel_{2 * n} {\n"
         "    start();\n"
         "}\n",
         "Sample.cpp:1: Tank::Tank is 5 lines\n"},
        {"braces in strings, raw strings and comments are text",
         "void speak() {\n"
         "    say(\"}\");  // }\n"
         "    say(R\"({\"a\": {}})\");\n"
         "    /* { */\n"
         "}\n"
         "void after() {\n"
         "    a();\n"
         "    b();\n"
         "}\n",
         "Sample.cpp:1: speak is 5 lines\nSample.cpp:6: after is 4 lines\n"},
        {"a template in the return type, a lambda inside",
         "std::function<void()> makeHandler(int n) {\n"
         "    return [n] {\n"
         "        use(n);\n"
         "    };\n"
         "}\n",
         "Sample.cpp:1: makeHandler is 5 lines\n"},
        {"a member defined in its class, in a namespace, starts below its access label",
         "namespace city {\n"
         "class Crane {\n"
         "public:\n"
         "    void lift() {\n"
         "        a();\n"
         "        b();\n"
         "    }\n"
         "};\n"
         "}  // namespace city\n",
         "Sample.cpp:4: Crane::lift is 4 lines\n"},
        {"a table of lambdas is data, not a function",
         "const std::map<int, std::function<void()>> kActions = {\n"
         "    {1, [] {\n"
         "         a();\n"
         "         b();\n"
         "     }},\n"
         "};\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole listing is compared, so a lambda reported as a function of its own fails the
        // case too.
        EXPECT_EQ(listed(c.source), c.expected);
    }
}

TEST(FuncLengthTest, CheckFailsOnlyWhenAFunctionIsOverTheLimit) {
    // This function is exactly 3 lines long, so the two limits sit on either side of the edge: a
    // length equal to the limit passes, and one line more fails.
    const std::string source = "int f() {\n    return 1;\n}\n";
    EXPECT_EQ(lengths(source, "--check --limit 3").code, 0);
    const testing_support::CommandResult over = lengths(source, "--check --limit 2");
    EXPECT_EQ(over.code, 1);
    EXPECT_NE(over.output.find("f is 3 lines"), std::string::npos) << over.output;
}

}  // namespace

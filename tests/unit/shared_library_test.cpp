// A library opened while the program runs (engine/shared_library.h): one that cannot be opened
// names itself in its problem and gives no table to use; a function the library lacks is named too; a library
// that opens fills the table, as does a linked one; the start-up step runs only on a filled table and can
// refuse it.
#include "engine/shared_library.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

#define TEST_CALLS(X)                                                                                        \
    X(strlen)                                                                                                \
    X(strcmp)

struct TestCalls {
    TEST_CALLS(LETTERHUNT_CALL_SLOT)
};

// Filled as the library tables fill theirs (engine/zip_library.cpp).
engine::LoadedCalls<TestCalls> load(const char* file, engine::Result<> (*start)(const TestCalls&) = nullptr)
{
    return engine::loadCalls<TestCalls>("libc", file, LETTERHUNT_CALL_STEPS(TEST_CALLS), start);
}

TEST(SharedLibrary, OneThatCannotBeOpenedIsNamedAndGivesNoFunctions)
{
    const char* file = "libletterhunt-no-such-library.so.7";
    engine::LoadedCalls<TestCalls> loaded = load(file);
    EXPECT_TRUE(loaded.problem().starts_with("libc cannot be loaded: ")) << loaded.problem();
    EXPECT_NE(loaded.problem().find(file), std::string::npos) << loaded.problem();
    EXPECT_EQ(loaded.ifOk(), nullptr);

    // A path that is not there is named the same way.
    engine::SharedLibrary missing("/no/such/folder/libletterhunt.so");
    EXPECT_NE(missing.problem().find("/no/such/folder/libletterhunt.so"), std::string::npos)
        << missing.problem();
}

TEST(SharedLibrary, AFunctionTheLibraryLacksIsNamedAndLeftNull)
{
    engine::SharedLibrary library("libc.so.6");
    ASSERT_EQ(library.problem(), "");
    std::size_t (*found)(const char*) = nullptr;
    library.find(found, "strlen");
    EXPECT_EQ(library.problem(), "");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found("four"), 4u);
    int (*lacking)(int) = [](int x) { return x; };
    library.find(lacking, "letterhunt_no_such_function");
    EXPECT_EQ(lacking, nullptr);
    EXPECT_NE(library.problem().find("letterhunt_no_such_function"), std::string::npos) << library.problem();
}

TEST(SharedLibrary, ALibraryThatOpensFillsTheTable)
{
    engine::LoadedCalls<TestCalls> loaded = load("libc.so.6");
    EXPECT_EQ(loaded.problem(), "");
    ASSERT_NE(loaded.ifOk(), nullptr);
    EXPECT_EQ(loaded.ifOk()->strlen("letter"), 6u);
    EXPECT_EQ(loaded.ifOk()->strcmp("a", "a"), 0);

    // Where the library is linked, the table points at its functions.
    engine::LoadedCalls<TestCalls> linked
        = engine::loadCalls<TestCalls>("libc", nullptr, LETTERHUNT_CALL_STEPS(TEST_CALLS));
    EXPECT_EQ(linked.problem(), "");
    ASSERT_NE(linked.ifOk(), nullptr);
    EXPECT_EQ(linked.ifOk()->strlen, &::strlen);
    EXPECT_EQ(linked.ifOk()->strcmp, &::strcmp);
}

int starts = 0;

TEST(SharedLibrary, TheStartUpStepRunsOnAFilledTableAndCanRefuseIt)
{
    starts = 0;
    auto refuse = [](const TestCalls& calls) -> engine::Result<> {
        ++starts;
        return engine::Problem { "libc cannot be started: " + std::to_string(calls.strlen("why")) };
    };
    engine::LoadedCalls<TestCalls> refused = load("libc.so.6", refuse);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(refused.problem(), "libc cannot be started: 3");
    EXPECT_EQ(refused.ifOk(), nullptr);

    // A table that could not be filled is not started: its functions are null.
    engine::LoadedCalls<TestCalls> missing = load("libletterhunt-no-such-library.so.7", refuse);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(missing.problem().starts_with("libc cannot be loaded: ")) << missing.problem();

    engine::LoadedCalls<TestCalls> started = load("libc.so.6", [](const TestCalls&) -> engine::Result<> {
        ++starts;
        return {};
    });
    EXPECT_EQ(starts, 2);
    EXPECT_NE(started.ifOk(), nullptr);
}

}

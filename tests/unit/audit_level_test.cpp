// The level audit's verdicts on a small hand-made level: a letter under a button, one in a
// strip, one wholly in a strip, two overlapping, one tiny, the rest well clear of everything.
#include "audit/audit_report.h"
#include "audit/level_audit.h"
#include <gtest/gtest.h>

namespace {

audit::Box around(double x, double y, double half)
{
    return { x - half, y - half, x + half, y + half };
}

// Letters A..F as the cases, A to D big enough for every device; the others small, in a row
// across the open middle of the screen.
audit::Layout fixtureLayout()
{
    audit::Layout l;
    l.buttons = { { "hint", { 480, 100, 560, 200 } }, { "home", { 680, 0, 760, 84 } } };
    l.letters = {
        around(520, 230, 60), // A: its lowest part under the hint button
        around(100, 720, 60), // B: straddles the top strip
        around(300, 500, 60), // C
        around(330, 510, 60), // D: over C, which is searched first
        around(800, 400, 5), // E: tiny
        around(900, 60, 30), // F: wholly in the bottom strip
    };
    for (int i = 6; i < 26; ++i)
        l.letters.push_back(around(60 + (i - 6) * 45, 350, 20));
    return l;
}

// Every share on the design window; the devices here see the same boxes.
audit::LevelReport fixtureReport()
{
    audit::LevelInput level;
    level.number = 7;
    level.canvas = fixtureLayout();
    for (std::size_t d = 0; d < audit::standardDevices().size(); ++d)
        level.devices.push_back(fixtureLayout());
    return audit::auditLevel(level, audit::standardDevices());
}

TEST(AuditLevel, EachCaseOfTheFixtureGetsItsVerdict)
{
    const audit::LevelReport r = fixtureReport();
    ASSERT_EQ(r.rows.size(), 26u);
    const audit::LetterRow& a = r.rows[0];
    // A spans y 170..290; the hint button covers 80 x 30 of it, above the strip.
    EXPECT_NEAR(a.buttonShare, 80.0 * 30.0 / (120.0 * 120.0), 1e-9);
    EXPECT_EQ(a.stripShare, 0);
    EXPECT_EQ(a.buttons, std::vector<std::string> { "hint" });
    EXPECT_EQ(audit::verdict(a), "under hint");

    const audit::LetterRow& b = r.rows[1];
    EXPECT_NEAR(b.stripShare, (780.0 - 714.0) / 120.0, 1e-9); // in the strip and off the screen
    EXPECT_FALSE(b.unreachable);
    EXPECT_EQ(audit::verdict(b), "partly in a strip");

    const audit::LetterRow& c = r.rows[2];
    const audit::LetterRow& d = r.rows[3];
    EXPECT_EQ(c.overlaps, std::vector<int> { 3 });
    EXPECT_EQ(c.shadowShare, 0); // a later letter takes nothing from an earlier one
    EXPECT_EQ(d.overlaps, std::vector<int> { 2 });
    EXPECT_EQ(d.shadowedBy, std::vector<int> { 2 });
    EXPECT_NEAR(d.shadowShare, (90.0 * 110.0) / (120.0 * 120.0), 1e-9);
    EXPECT_EQ(audit::verdict(d), "shadowed by C");

    const audit::LetterRow& e = r.rows[4];
    EXPECT_TRUE(e.small);
    // 10 design units wide on a 1280 x 720 phone at 320 dpi: 12.5 pixels, 6.25 dp.
    EXPECT_NEAR(e.widthDp[0], 6.25, 1e-9);
    EXPECT_EQ(audit::verdict(e), "small");

    const audit::LetterRow& f = r.rows[5];
    EXPECT_TRUE(f.unreachable);
    EXPECT_EQ(f.stripShare, 1);
    EXPECT_EQ(audit::verdict(f), "**unreachable**");

    EXPECT_EQ(audit::verdict(c), "ok");
    // Magnified, 6.25 dp reaches 48 dp only beyond 6x (at 7.68x); 25 x 19 dp at 48 / 18.75 = 2.56x.
    EXPECT_FALSE(audit::zoomToReach(e.widthDp[0], e.heightDp[0]));
    const audit::LetterRow& g = r.rows[6];
    ASSERT_TRUE(audit::zoomToReach(g.widthDp[0], g.heightDp[0]));
    EXPECT_NEAR(*audit::zoomToReach(g.widthDp[0], g.heightDp[0]), 48 / g.heightDp[0], 1e-9);
    EXPECT_EQ(audit::zoomToReach(60, 50), 1.0);
    // A to D (75 x 56 dp) are large enough at 1x, F (38 x 28 dp) at 2x, the 40-unit letters at 3x,
    // E never.
    const audit::LevelReport levels[] = { r };
    EXPECT_EQ(audit::reachingAt(levels, 0, 1), 4);
    EXPECT_EQ(audit::reachingAt(levels, 0, 2), 5);
    EXPECT_EQ(audit::reachingAt(levels, 0, 3), 25);
    EXPECT_EQ(audit::reachingAt(levels, 0, 4), 25);
    // The 40-unit letters are 25 x 19 dp on the smaller phone: small, and nothing else.
    for (int i = 6; i < 26; ++i) {
        EXPECT_EQ(audit::verdict(r.rows[std::size_t(i)]), "small") << char('A' + i);
        EXPECT_TRUE(r.rows[std::size_t(i)].fullyReachable()) << char('A' + i);
    }
    EXPECT_EQ(r.unreachable(), 1);
    EXPECT_EQ(r.flagged(), 25);
    EXPECT_EQ(r.fullyReachable(), 26 - 4); // A, B, D and F lose part of their box
    EXPECT_EQ(audit::summaryLine(r), "Level 7: 22 of 26 letters fully reachable, 25 flagged, 1 unreachable");
}

TEST(AuditLevel, ALetterReachedOnTheDesignWindowButNotOnADeviceIsUnreachable)
{
    audit::LevelInput level;
    level.number = 1;
    level.canvas = fixtureLayout();
    level.canvas.letters[5] = around(900, 160, 30); // F reaches above the strip here...
    for (std::size_t d = 0; d < audit::standardDevices().size(); ++d)
        level.devices.push_back(fixtureLayout()); // ...but not on the devices
    const audit::LevelReport r = audit::auditLevel(level, audit::standardDevices());
    EXPECT_TRUE(r.rows[5].unreachable);
    EXPECT_EQ(r.rows[5].stripShare, 1);
}

TEST(AuditLevel, CoveredShareCountsOverlappingCoversOnce)
{
    const audit::Box box { 0, 0, 10, 10 };
    const audit::Box halves[] = { { 0, 0, 5, 10 }, { 0, 0, 5, 10 }, { 2, 0, 7, 5 }, { -100, -100, 100, 0 } };
    // The left half, and the right part of the lower strip [5, 7] x [0, 5]: 50 + 10.
    EXPECT_NEAR(audit::coveredShare(box, halves), 0.6, 1e-12);
    EXPECT_EQ(audit::coveredShare({ 3, 3, 3, 3 }, halves), 0);
}

TEST(AuditLevel, TheReportHasASummaryAndARowPerLetter)
{
    const audit::LevelReport r = fixtureReport();
    const auto devices = audit::standardDevices();
    const std::string md = audit::markdown({ &r, 1 }, devices, audit::standardColumns(devices));
    EXPECT_NE(md.find("- Level 7: 22 of 26 letters fully reachable, 25 flagged, 1 unreachable\n"),
        std::string::npos);
    EXPECT_NE(md.find("| D | 270.0,450.0 – 390.0,570.0 | 75 × 56 | 86 × 64 | 145 × 145 | 1.0x | 1.0x | 1.0x "
                      "| C | 69% | "
                      "0% | 0% | "
                      "- | - | - | "
                      "shadowed by C |"),
        std::string::npos)
        << md;
    // E is 6 x 5 dp on the smaller phone: too small for the largest zoom on both phones.
    const auto e = md.find("| E | 795.0,395.0");
    ASSERT_NE(e, std::string::npos);
    const std::string rowE = md.substr(e, md.find('\n', e) - e);
    EXPECT_NE(rowE.find("| none within 6x | none within 6x | 4.0x |"), std::string::npos) << rowE;
    EXPECT_NE(md.find("- 1280x720 phone, 320 dpi: 4 at 1x, 5 at 2x, 25 at 3x, 25 at 4x, 25 at 6x\n"),
        std::string::npos);

    // With the pictures measured, each row and the level's line say how far the letters stand out.
    audit::LevelReport measured = r;
    for (audit::LetterRow& row : measured.rows) {
        row.letterContrast = 10 + row.index * 0.25;
        row.placeContrast = 3;
        row.placePercentile = row.index < 20 ? 0.5 : 0.95;
        row.places = 400;
    }
    const std::string withColours
        = audit::markdown({ &measured, 1 }, devices, audit::standardColumns(devices));
    measured.rows[4].places = 150; // ranked among fewer random places than asked for: said so
    EXPECT_NE(
        withColours.find("unreachable; letter contrast median 13.1, from 10.0 to 16.2; place percentile "
                         "median 0.50, 6 above 0.90\n"),
        std::string::npos)
        << withColours;
    EXPECT_NE(withColours.find("| 0% | 0% | 10.8 | 3.0 | 0.50 | shadowed by C |"), std::string::npos)
        << withColours;
    EXPECT_NE(audit::markdown({ &measured, 1 }, devices, audit::standardColumns(devices))
                  .find("| 11.0 | 3.0 | 0.50 (of 150) |"),
        std::string::npos);
    EXPECT_NE(md.find("| F | 870.0,30.0 – 930.0,90.0 |"), std::string::npos);
}

}

namespace {

TEST(AuditLevel, APlacesPercentileSaysHowMuchItGivesTheLetterAway)
{
    struct Case {
        std::optional<double> percentile;
        audit::Giveaway expected;
    };
    const Case cases[] = {
        { std::nullopt, audit::Giveaway::Unmeasured },
        { 0.0, audit::Giveaway::Plain },
        { 0.6, audit::Giveaway::Plain },
        { 0.61, audit::Giveaway::Noticeable },
        { 0.9, audit::Giveaway::Noticeable },
        { 0.905, audit::Giveaway::Conspicuous },
        { 1.0, audit::Giveaway::Conspicuous },
    };
    for (const Case& c : cases) {
        audit::LetterRow row;
        row.placePercentile = c.percentile;
        EXPECT_EQ(audit::giveaway(row), c.expected) << c.percentile.value_or(-1);
    }
}

}

// The curve in files: the Boost archive record and the JSON object.

#include "foundation/Bezier.h"
#include "foundation/BezierTestSupport.h"
#include "foundation/BoostArchive.h"
#include "support/TempDir.h"
#include "support/TestLog.h"
#include "support/JsonText.h"

#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using qvt::test::Curve;
using qvt::test::Line;
using qvt::test::MakeCurve;

namespace {

std::string SaveArchive(const Bezier& curve)
{
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        ar << curve;
    }
    return stream.str();
}

void LoadArchive(const std::string& text, Bezier& curve)
{
    std::stringstream stream(text);
    qvt::TextIArchive ar(stream);
    ar >> curve;
}

std::string EmitJson(const Bezier& curve, bool allowShortForm)
{
    return qvt::test::EmitJsonText(curve, allowShortForm);
}

void ImportJson(const std::string& text, Bezier& curve)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_FALSE(doc.HasParseError()) << text;
    curve.ImportJsonRapid(doc);
}

std::string Point(const VECTOR3& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%g,%g,%g)", p.x, p.y, p.z);
    return text;
}

// The shape of a curve in one line: nodes, and between them "line" or "curve[control points]".
std::string Describe(const Bezier& curve)
{
    std::string text;
    for (int i = 0; i < curve.GetNodeCount(); ++i) {
        text += Point(*curve.GetNodePosition(i));
        if (const BezierSegment* segment = curve.GetSegment(i)) {
            text += segment->IsLine() ? " line " : " curve[";
            if (segment->IsCurve()) {
                for (const VECTOR3& c : segment->controlPoints)
                    text += Point(c);
                text += "] ";
            }
        }
    }
    return text;
}

// A line, then a curve: three nodes, automatic placement off.
Bezier SmallCurve()
{
    return MakeCurve({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {Line(), Curve({2, 0, 0}, {2, 1, 0})});
}

} // namespace

TEST(BezierTest, ArchiveRecordWritesEachPartTypeTwice)
{
    const std::string expected =
        "22 serialization::archive 20 "
        "0 0 "   // Bezier: class header (not tracked, version 0)
        "0 5 "   // autoAdjust, part count
        // node 0: type; BezierNode header; BezierPart header and type; position (VECTOR3 header); percent; smooth
        "1 0 0 0 0 1 0 0 0.000000000e+00 0.000000000e+00 0.000000000e+00 0.000000000e+00 1 "
        // segment 0: type; BezierSegment header; base type; the control-point list: its header, then no points
        // (count, item version)
        "2 0 0 2 0 0 0 0 "
        // node 1
        "1 1 1.000000000e+00 0.000000000e+00 0.000000000e+00 3.333371878e-01 1 "
        // segment 1: two control points, each held by pointer (class id of VECTOR3, then x y z)
        "3 3 2 0 3 2.000000000e+00 0.000000000e+00 0.000000000e+00 3 2.000000000e+00 1.000000000e+00 "
        "0.000000000e+00 "
        // node 2
        "1 1 1.000000000e+00 1.000000000e+00 0.000000000e+00 1.000000000e+00 1\n";
    EXPECT_EQ(SaveArchive(SmallCurve()), expected);

    // The parts are exported by their class names.
    const Bezier curve = SmallCurve();
    std::stringstream stream;
    {
        qvt::TextOArchive ar(stream);
        const BezierPart* node = curve.GetNode(0);
        const BezierPart* segment = curve.GetSegment(1);
        ar << node << segment;
    }
    EXPECT_NE(stream.str().find(" 10 BezierNode "), std::string::npos) << stream.str();
    EXPECT_NE(stream.str().find(" 13 BezierSegment "), std::string::npos) << stream.str();

    // Owners that hold curves by pointer get them back whole.
    std::stringstream held;
    {
        qvt::TextOArchive ar(held);
        const Bezier* pointer = &curve;
        ar << pointer;
    }
    std::unique_ptr<Bezier> back;
    {
        qvt::TextIArchive ar(held);
        Bezier* pointer = nullptr;
        ar >> pointer;
        back.reset(pointer);
    }
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetNodeCount(), 3);
    EXPECT_EQ(back->GetSegment(1)->controlPoints, curve.GetSegment(1)->controlPoints);
}

TEST(BezierTest, ArchiveLoadRecalculatesFromTheStoredShape)
{
    for (bool autoAdjust : {false, true}) {
        Bezier curve = MakeCurve({{0, 0, 0}, {2, 2, 0}, {4, 0, 1}, {6, 1, 0}},
                                 {Curve({0, 1, 0}, {1, 3, 0}), Line(), Curve({5, -1, 0}, {6, 3, 0})});
        curve.GetNode(1)->percent = 0.9f; // stale: the reader recomputes it
        curve.GetNode(2)->SetSmooth(false);
        curve.SetAutoAdjust(autoAdjust);
        Bezier expected = curve;
        expected.Recalculate();

        Bezier loaded(true);
        LoadArchive(SaveArchive(curve), loaded);
        EXPECT_EQ(loaded.GetAutoAdjust(), autoAdjust);
        // Stored control points come back as stored, or are replaced by automatic ones when that is on.
        EXPECT_EQ(Describe(loaded), Describe(expected)) << autoAdjust;
        EXPECT_NE(Describe(loaded) == Describe(curve), autoAdjust);
        for (int i = 0; i < expected.GetNodeCount(); ++i)
            EXPECT_EQ(loaded.GetNodePercent(i), expected.GetNodePercent(i)) << i;
        EXPECT_NE(loaded.GetNodePercent(1), 0.9f);
        EXPECT_EQ(loaded.GetNode(2)->IsSmooth(), autoAdjust); // automatic placement smooths interior nodes
        EXPECT_EQ(loaded.GetSegment(2)->samples, expected.GetSegment(2)->samples);
        EXPECT_EQ(loaded.GetLength(), expected.GetLength());
    }

    // Empty and one-node curves round-trip too.
    Bezier single(false);
    single.AddNode({1, 2, 3});
    Bezier loaded(true);
    LoadArchive(SaveArchive(single), loaded);
    EXPECT_EQ(Describe(loaded), "(1,2,3)");
    LoadArchive(SaveArchive(Bezier(false)), loaded);
    EXPECT_EQ(loaded.GetNodeCount(), 0);
}

TEST(BezierTest, DamagedArchivesAreRefused)
{
    const std::string header = "22 serialization::archive 20 0 0 ";
    const std::string node = "1 0 0 0 0 1 0 0 0 0 0 0 1 ";
    struct Case { const char* name; std::string text; const char* logged; };
    const Case cases[] = {
        {"unknown part type", header + "0 3 " + node + "7 1 1 0 0 0 1 1 ", "Bezier::load type: defaulted"},
        {"truncated", SaveArchive(SmallCurve()).substr(0, 120), nullptr},
        {"dangling segment", header + "0 2 " + node + "2 0 0 2 0 0 0 0", "do not alternate"},
        {"segment first", header + "0 1 2 0 0 0 0 2 0 0 0 0", "do not alternate"},
        {"node stored with a segment's type", header + "0 1 1 0 0 0 0 2 0 0 0 0 0 0 1", "do not alternate"},
    };
    for (const Case& c : cases) {
        qvt::test::LogCapture log;
        Bezier curve(true);
        EXPECT_THROW(LoadArchive(c.text, curve), boost::archive::archive_exception) << c.name;
        EXPECT_EQ(curve.GetNodeCount(), 0) << c.name;
        EXPECT_TRUE(curve.GetParts().empty()) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
    }
}

TEST(BezierTest, JsonFormsOfTheCurve)
{
    const Bezier straight = MakeCurve({{1.5f, 2.25f, 0}, {1, 2, 3}}, {Line()});
    const Bezier bent = MakeCurve({{0, 0, 0}, {1, 2, 3}}, {Curve({0.5f, 0, 0}, {1, 0.5f, 0})});
    Bezier single(false);
    single.AddNode({1, 1, 0});
    struct Case { const char* name; const Bezier& curve; bool allowShort; const char* json; };
    const Case cases[] = {
        {"short form", straight, true, R"({"type":"line"})"},
        {"short form not allowed", straight, false,
         R"({"type":"bezier","segments":[{"type":"line","nodes":[[15.0,22.5],[10.0,20.0,30.0]]}],)"
         R"("quorvant":{"autoAdjust":false}})"},
        {"a curve is never short", bent, true,
         R"({"type":"bezier","segments":[{"type":"bezier","nodes":[[0.0,0.0],[5.0,0.0],[10.0,5.0],)"
         R"([10.0,20.0,30.0]]}],"quorvant":{"autoAdjust":false}})"},
        {"line then curve", SmallCurve(), true,
         R"({"type":"bezier","segments":[{"type":"line","nodes":[[0.0,0.0],[10.0,0.0]]},)"
         R"({"type":"bezier","nodes":[[10.0,0.0],[20.0,0.0],[20.0,10.0],[10.0,10.0]]}],)"
         R"("quorvant":{"autoAdjust":false}})"},
        {"one node", single, false,
         R"({"type":"bezier","segments":[],"quorvant":{"autoAdjust":true,"node":[10.0,10.0]}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmitJson(c.curve, c.allowShort), c.json) << c.name;

    // What is written is JSON to other tools too.
    qvt::test::TempDir dir;
    const std::string path = dir.File("curve.json");
    std::ofstream(path) << EmitJson(SmallCurve(), false);
    // The system's interpreter when there is one: version-manager shims start slowly.
    const std::string python = std::ifstream("/usr/bin/python3").good() ? "/usr/bin/python3" : "python3";
    EXPECT_EQ(std::system((python + " -m json.tool " + path + " > /dev/null").c_str()), 0);
}

TEST(BezierTest, JsonRoundTripKeepsTheShapeAndCaches)
{
    for (bool autoAdjust : {false, true}) {
        // Coordinates in eighths survive the factor 10 exactly.
        Bezier curve = MakeCurve({{0, 0, 0}, {2.5f, 0.125f, 0}, {4, 3, 0.5f}, {6.25f, 3, 0}},
                                 {Line(), Curve({3, 1, 0}, {3.5f, 2, 0.25f}), Line()}, autoAdjust);
        Bezier loaded(true);
        ImportJson(EmitJson(curve, true), loaded);
        EXPECT_EQ(loaded.GetAutoAdjust(), autoAdjust);
        EXPECT_EQ(Describe(loaded), Describe(curve));
        for (int i = 0; i < curve.GetNodeCount(); ++i)
            EXPECT_EQ(loaded.GetNodePercent(i), curve.GetNodePercent(i)) << i;
        EXPECT_EQ(loaded.GetSegment(1)->samples, curve.GetSegment(1)->samples);
    }
}

// A clone of one point keeps its point in its curve of one node, which has no segment to carry it.
TEST(BezierTest, JsonRoundTripKeepsACurveOfOneNode)
{
    Bezier single(false);
    single.AddNode({1.5f, -2, 0});
    Bezier loaded(true);
    ImportJson(EmitJson(single, false), loaded);
    ASSERT_EQ(loaded.GetNodeCount(), 1);
    EXPECT_EQ(loaded.GetNode(0)->position, VECTOR3(1.5f, -2, 0));
    EXPECT_EQ(Describe(loaded), Describe(single));
}

TEST(BezierTest, JsonReaderToleratesMissingAndMistypedMembers)
{
    struct Case { const char* name; const char* json; std::string shape; bool autoAdjust; };
    const Case cases[] = {
        {"short form", R"({"type":"line"})", "", true},
        {"not an object", R"([1,2])", "", true},
        {"segments not an array", R"({"type":"bezier","segments":{}})", "", true},
        {"autoAdjust missing", R"({"segments":[{"type":"line","nodes":[[0,0],[10,0]]},)"
                               R"({"type":"bezier","nodes":[[10,0],[20,0],[30,0],[40,0,10]]}]})",
         "(0,0,0) line (1,0,0) curve[(2,0,0)(3,0,0)] (4,0,1)", false},
        {"autoAdjust not a boolean", R"({"segments":[{"type":"line","nodes":[[0,0],[10,0]]}],)"
                                     R"("quorvant":{"autoAdjust":"yes"}})",
         "(0,0,0) line (1,0,0)", false},
        // Only "line" makes a line; the end of every element but the last is the next element's start.
        {"type missing or other", R"({"segments":[{"nodes":[[0,0],[5,5],[5,5],[10,0]]},)"
                                  R"({"type":"Line","nodes":[[10,0],[15,5],[15,5],[20,0]]}]})",
         "(0,0,0) curve[(0.5,0.5,0)(0.5,0.5,0)] (1,0,0) curve[(1.5,0.5,0)(1.5,0.5,0)] (2,0,0)", false},
        {"a curve with only its end point", R"({"segments":[{"type":"bezier","nodes":[[0,0],[10,0]]},)"
                                            R"({"type":"line","nodes":[[10,0],[20,0]]}]})",
         "(0,0,0) curve[(1,0,0)] (1,0,0) line (2,0,0)", false},
        {"elements without nodes add nothing", R"({"segments":[{"type":"line"},"x",)"
                                               R"({"type":"line","nodes":[[0,0],[10,0]]}],)"
                                               R"("quorvant":{"autoAdjust":true}})",
         "(0,0,0) line (1,0,0)", true},
        {"points that are not arrays", R"({"segments":[{"type":"line","nodes":[7,"a"]}]})",
         "(0,0,0) line (0,0,0)", false},
    };
    for (const Case& c : cases) {
        Bezier curve(true);
        curve.SetAutoAdjust(true);
        ImportJson(c.json, curve);
        EXPECT_EQ(Describe(curve), c.shape) << c.name;
        EXPECT_EQ(curve.GetAutoAdjust(), c.autoAdjust) << c.name;
    }

    // A curve segment read without its two control points has no samples and is not reshaped.
    Bezier partial(true);
    ImportJson(R"({"segments":[{"type":"bezier","nodes":[[0,0],[10,0]]},{"type":"line","nodes":[[10,0],[20,0]]}]})",
               partial);
    EXPECT_TRUE(partial.GetSegment(0)->samples.empty());
    partial.SetAutoAdjust(true);
    partial.Recalculate();
    partial.MoveNode(0, 1, 0);
    partial.AddNodeAt(0.25f);
    EXPECT_EQ(partial.GetNodeCount(), 4);
}

TEST(BezierTest, JsonListEndingAfterASegmentIsClosed)
{
    // The last element is not a segment object, so the one before never got its end node: the curve ends at
    // the last point read rather than with a dangling segment.
    qvt::test::LogCapture log;
    Bezier curve(true);
    ImportJson(R"({"segments":[{"type":"line","nodes":[[0,0],[10,0]]},{"type":"line","nodes":[[10,0],[20,0]]},5]})",
               curve);
    EXPECT_EQ(Describe(curve), "(0,0,0) line (1,0,0) line (2,0,0)");
    EXPECT_EQ(curve.GetParts().size(), 5u);
    EXPECT_TRUE(log.Contains("Bezier::ImportJsonRapid", wxLOG_Warning));
    EXPECT_EQ(EmitJson(curve, false),
              R"({"type":"bezier","segments":[{"type":"line","nodes":[[0.0,0.0],[10.0,0.0]]},)"
              R"({"type":"line","nodes":[[10.0,0.0],[20.0,0.0]]}],"quorvant":{"autoAdjust":false}})");
}

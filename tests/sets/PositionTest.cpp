// Field positions in JSON and in archives, also through a pointer to the abstract position.

#include "foundation/BoostArchive.h"
#include "sets/Position.h"
#include "support/JsonText.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <sstream>

// Takes a field position through JSON, where it is an array of numbers, and through the text
// archive by way of a pointer to its abstract base. The archive has to name the concrete class,
// since the reader knows only the base type.
TEST(PositionTest, JsonAlwaysWritesZAndReadsTwoOrThreeComponents)
{
    FieldPosition position;
    EXPECT_EQ(position.GetPosition(), VECTOR3(0, 0, 0));
    position.SetPosition(VECTOR3(1, 2, 0));
    rapidjson::Document document;
    rapidjson::Value value;
    position.EmitJsonRapid(value, document.GetAllocator());
    EXPECT_EQ(qvt::test::JsonText(value), "[1.0,2.0,0.0]");

    document.Parse("[3, 4]");
    position.ImportJsonRapid(document);
    EXPECT_EQ(position.GetPosition(), VECTOR3(3, 4, 0));
    document.Parse("[3, 4, 5.5]");
    position.ImportJsonRapid(document);
    EXPECT_EQ(position.GetPosition(), VECTOR3(3, 4, 5.5f));
}

TEST(PositionTest, ArchiveThroughAbstractPointerUsesTheExportKey)
{
    std::unique_ptr<Position> written(new FieldPosition());
    written->SetPosition(VECTOR3(1.5f, -2.25f, 0.5f));
    std::ostringstream out;
    {
        qvt::TextOArchive ar(out);
        const Position* pointer = written.get();
        ar << pointer;
    }
    // The 13 is the length of the class name that follows; the three coordinates end the record.
    EXPECT_NE(out.str().find("13 FieldPosition 0 0 1.500000000e+00 -2.250000000e+00 5.000000000e-01"),
              std::string::npos)
        << out.str();

    std::istringstream in(out.str());
    qvt::TextIArchive ar(in);
    Position* read = nullptr;
    ar >> read;
    // Loading through a pointer allocates the object. It gets an owner before the ASSERT below,
    // which may leave the test early.
    std::unique_ptr<Position> owned(read);
    ASSERT_NE(dynamic_cast<FieldPosition*>(read), nullptr);
    EXPECT_EQ(read->GetPosition(), VECTOR3(1.5f, -2.25f, 0.5f));
}

// The GIF check before decoding: a GIF of the program's own, cut off anywhere, is refused (the toolkit's decoder
// would write past its buffer) and the image stays blank; the whole file decodes.

#include "foundation/CheckedGifHandler.h"

#include "foundation/ResourcePaths.h"
#include "support/FileBytes.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>

namespace {

std::string ReadResource(const char* file)
{
    return qvt::test::ReadBytes(qvt::ResourcePaths::GetPath(file).ToStdString());
}

bool DecodeGif(const std::string& bytes, wxImage& image)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return image.LoadFile(stream, wxBITMAP_TYPE_GIF);
}

TEST(CheckedGifHandlerTest, EveryCutOfAGifIsRefusedBeforeDecodingAndTheWholeOneDecodes)
{
    ASSERT_NE(dynamic_cast<qvt::CheckedGifHandler*>(wxImage::FindHandler(wxBITMAP_TYPE_GIF)), nullptr);
    for (const char* file : {"bitmaps/Playback/FristSet_off.gif", "bitmaps/Timeline/LightRow.gif"}) {
        SCOPED_TRACE(file);
        const std::string gif = ReadResource(file);
        ASSERT_GT(gif.size(), 30u);
        const auto* data = reinterpret_cast<const unsigned char*>(gif.data());
        EXPECT_EQ(qvt::CheckGifStructure(data, gif.size()), "");
        wxImage whole;
        ASSERT_TRUE(DecodeGif(gif, whole));
        EXPECT_GT(whole.GetWidth(), 0);

        qvt::test::LogCapture log;
        for (size_t size = 0; size < gif.size(); ++size) {
            const wxString refusal = qvt::CheckGifStructure(data, size);
            ASSERT_FALSE(refusal.empty()) << size;
            wxImage cut;
            EXPECT_FALSE(DecodeGif(gif.substr(0, size), cut)) << size;
            EXPECT_FALSE(cut.IsOk()) << size;
        }
        EXPECT_TRUE(log.Contains("the GIF image read from a stream is refused before decoding: it is cut short; a "
                                 "blank image is used",
                                 wxLOG_Warning));
    }

    // What no GIF holds: another signature, a block of no known kind, a code size the decoder cannot take.
    const std::string gif = ReadResource("bitmaps/Playback/FristSet_off.gif");
    std::string png = gif;
    png.replace(0, 6, "\x89PNG\r\n");
    std::string unknown = gif;
    unknown.insert(unknown.size() - 1, "\x7F");
    const struct {
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {png, "it is no GIF image"},
        {unknown, "it is damaged"},
        {std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3B", 14), "it holds no image"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qvt::CheckGifStructure(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size()),
                  c.refusal);
}

}  // namespace

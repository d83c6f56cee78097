/*
 * Works out the numbers and file names of a render and writes its frames. FrameTimes makes the
 * list of show times that Render steps through, and Render gets the path of each picture from
 * FramePath. No state is kept between calls: the drill and its view are reached through the
 * callbacks that the caller passes in, and the result goes back in an Outcome.
 */
#include "show/RenderSettings.h"

#include "platform/ProgressReporter.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace qvt::show {

wxSize RenderSettings::CaptureSize(int choice, const wxSize& current)
{
    switch (choice) {
    case k800x600:
        return wxSize(800, 600);
    case k1280x720:
        return wxSize(1280, 720);
    case k1920x1080:
        return wxSize(1920, 1080);
    default:
        return current;
    }
}

float RenderSettings::WholeCanvasZoom(int width, int height, float canvasWidthFeet, float canvasDepthFeet,
                                      float majorAcrossFeet, float majorAlongFeet)
{
    // A view without a size would divide by zero below; it gets a zoom of 0 instead.
    if (width <= 0 || height <= 0)
        return 0.0f;
    // The margin counts twice, once per side. A 360 x 160 canvas with major distances 15 and 12 in
    // an 800 x 600 view gives 390 / 800 = 0.4875 and 184 / 600 = 0.307; the larger makes the
    // result 0.04875.
    const float zx = (canvasWidthFeet + 2.0f * majorAcrossFeet) / static_cast<float>(width);
    const float zy = (canvasDepthFeet + 2.0f * majorAlongFeet) / static_cast<float>(height);
    return std::max(zx, zy) / 10.0f;
}

wxString RenderSettings::LocationLabel(const wxString& folder)
{
    // DirName reads the last part as a folder even without a trailing separator:
    // "/data/shows/video" has three folders and becomes "/.../video".
    const wxFileName name = wxFileName::DirName(folder);
    const wxArrayString dirs = name.GetDirs();
    if (dirs.size() <= 2)
        return folder;
    return name.GetVolume() + "/.../" + dirs.Last();
}

std::vector<long> RenderSettings::FrameTimes(const SetSubsetCount& start, const SetSubsetCount& end,
                                             const std::function<long(int, int)>& timeOf)
{
    const long begin = timeOf(start.GetSet(), start.GetCount());
    // An end before the start is raised to the start, so at least one frame results. From 0 to 100
    // ms the times are 0, 33, 66 and 99.
    const long finish = std::max(begin, timeOf(end.GetSet(), end.GetCount()));
    std::vector<long> times;
    for (long t = begin; t <= finish; t += kFrameMs)
        times.push_back(t);
    return times;
}

wxString RenderSettings::FramePath(const wxString& folder, const wxString& name, int frame)
{
    // The zero padding keeps names sorted as text in frame order, up to frame 99999.
    return wxFileName(folder, wxString::Format("%s_%05d.png", name, frame)).GetFullPath();
}

RenderSettings::Outcome RenderSettings::Render(const std::vector<long>& times, const wxString& folder,
                                               const wxString& name, const std::function<void(long)>& show,
                                               const std::function<wxImage()>& draw)
{
    Outcome outcome;
    // The name starts every frame's file name in the folder: one holding a separator would write the frames into
    // another folder, perhaps above the one chosen.
    if (name.find_first_of(wxFileName::GetPathSeparators()) != wxString::npos) {
        outcome.error = wxString::Format(_("The file name \"%s\" holds a folder separator (\"/\"). The frames are "
                                           "written into the Location folder: type a name without one."),
                                         name);
        wxLogError("ToolRenderPanel::OnButtonRender - %s", outcome.error);
        return outcome;
    }
    const int total = static_cast<int>(times.size());
    std::unique_ptr<platform::ProgressReporter> progress =
        platform::MakeProgress(_("Render to Video"), _("Rendering frames..."), std::max(1, total));
    for (int i = 0; i < total; ++i) {
        // Cancelling is noticed between frames; the files already written stay in the folder.
        if (!progress->Update(i, wxString::Format(_("Frame %i of %i"), i + 1, total))) {
            outcome.cancelled = true;
            break;
        }
        // The drill has to stand at this frame's time before draw takes the picture.
        show(times[static_cast<size_t>(i)]);
        wxImage image = draw();
        // A frame is written once and read once, by whatever makes the video of them: the fastest compression.
        if (image.IsOk())
            image.SetOption(wxIMAGE_OPTION_PNG_COMPRESSION_LEVEL, 1);
        const wxString path = FramePath(folder, name, i + 1);
        if (!image.IsOk() || !image.SaveFile(path, wxBITMAP_TYPE_PNG)) {
            outcome.error = image.IsOk() ? _("The frame could not be written to") + "\n" + path
                                         : _("The 3D view could not be drawn off the screen.");
            wxLogError("ToolRenderPanel::OnButtonRender - %s", outcome.error);
            break;
        }
        ++outcome.written;
    }
    progress->Close();
    return outcome;
}

}  // namespace qvt::show

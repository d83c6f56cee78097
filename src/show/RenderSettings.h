#pragma once
// What the render panel settles and what a render does, without windows: the size of a capture, the ortho zoom
// that shows the whole canvas, the folder's short label, and the render itself: the range stepped in frames of
// 33 ms of show time, each frame shown and drawn by the caller (the drill as playback shows it at that time) and
// saved as a numbered PNG ("<name>_00001.png", ...) in the folder, under a progress dialog that can be cancelled.

#include "sets/SetSubsetCount.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <vector>

namespace qvt::show {

class RenderSettings {
public:
    static constexpr int kFrameMs = 33;
    // The window ids of the capture-size buttons.
    enum SizeChoice { kCurrentFrame = 1002, k800x600 = 1004, k1280x720 = 1005, k1920x1080 = 1006 };

    // The frame size of a capture choice; `current` for the current frame.
    static wxSize CaptureSize(int choice, const wxSize& current);
    // Field units per pixel that show the canvas and a major grid distance on each side in a view of w x h
    // pixels: the larger of the two directions' needs.
    static float WholeCanvasZoom(int width, int height, float canvasWidthFeet, float canvasDepthFeet,
                                 float majorAcrossFeet, float majorAlongFeet);
    // "<volume>/.../<last folder>" for a folder more than two folders deep, else the folder itself.
    static wxString LocationLabel(const wxString& folder);

    // The show time (ms) of every frame from start to end (both moments of count 0 of their sets or any count):
    // kFrameMs apart from the start's time, the last at or before the end's. timeOf gives a count's time in ms.
    static std::vector<long> FrameTimes(const SetSubsetCount& start, const SetSubsetCount& end,
                                        const std::function<long(int, int)>& timeOf);
    static wxString FramePath(const wxString& folder, const wxString& name, int frame);

    struct Outcome {
        int written = 0;
        bool cancelled = false;
        wxString error;  // why a frame could not be written; empty otherwise
    };
    // Shows the drill at each frame's time, draws it (`draw` answers the frame; an empty image is an error) and
    // saves it. A name holding a path separator is an error before any frame.
    static Outcome Render(const std::vector<long>& times, const wxString& folder, const wxString& name,
                          const std::function<void(long)>& show, const std::function<wxImage()>& draw);
};

}  // namespace qvt::show

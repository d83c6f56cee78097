#pragma once
// The grid lines of one axis of the field: the major lines (spaced by the major grid distance and aligned to
// the axis's alignment offset) and the minor lines between them, handed out one by one; the markers (numbers or
// letters) of the major lines; and the wording of any coordinate of the axis relative to its nearest major line.
//
// Axis flag 1 walks the width axis (lines at constant x), flag 0 the depth axis (lines at constant y).
//
// Calling order: Calculate (or Reset after an earlier Calculate); then GetNextSmall while HasNextSmall, and
// GetNext while HasNext (each optionally followed by GetGridMarkerPruned). The major walk returns the lines from
// index 1 on: line 0 (the start) lies outside the field.

#include <wx/string.h>

#include <vector>

class Gui;
class GlobalSettings;
class CanvasGridNumberingSide;

class CanvasGridIterator {
public:
    // Major steps below this many field units (a tenth of a foot), and grids of more lines than kMaxLines, are
    // refused: the axis then has no grid lines.
    static constexpr float kMinMajorStep = 0.01f;
    static constexpr int kMaxLines = 100000;

    CanvasGridIterator(const Gui& gui, int axisFlag);

    // Recomputes the lines from the field state and rewinds.
    void Calculate();
    void Reset();

    bool HasNext() const { return _currentBig + 1 < static_cast<int>(_bigLines.size()); }
    float GetNext();
    bool HasNextSmall() const { return _currentSmall + 1 < static_cast<int>(_smallLines.size()); }
    float GetNextSmall();
    // As GetNext and GetNextSmall, in drawing-canvas units (100 per field unit, y down, from the canvas origin).
    double GetNextCanvas();
    double GetNextSmallCanvas();

    // Appends the marker of the current major line, or nothing for a line at the outer edge.
    void GetGridMarkerPruned(wxString& text) const;
    // Appends the marker of a numbered index.
    void GetGridMarker(int index, wxString& text) const;
    // Appends the description of a coordinate of the axis, e.g. "2.50 Inside 'C' S.Left".
    void GetHumanReadable(float coordinate, wxString& text, bool shortForm) const;

    bool IsWidthAxis() const { return m_axisFlag == 1; }
    const std::vector<float>& GetBigLines() const { return _bigLines; }
    const std::vector<float>& GetSmallLines() const { return _smallLines; }
    float GetMajorStep() const { return m_majorStep; }
    float GetMinorStep() const { return m_minorStep; }
    float GetHighest() const { return _highest; }
    float GetStart() const { return m_start; }
    int GetMarkerOffset() const { return m_markerOffset; }

private:
    const CanvasGridNumberingSide& prv_GetSide() const;
    float prv_GetAlignment() const;
    bool prv_CalculateStart();
    void prv_CalculateBigValues();
    void prv_CalculateSmallValues();

    const Gui& m_gui;
    GlobalSettings* m_settings;
    int m_axisFlag;   // 1 width, 0 depth
    int m_axisIndex;  // 0 width, 1 depth
    int _currentBig = 0;
    int _currentSmall = 0;
    std::vector<float> _bigLines;
    std::vector<float> _smallLines;
    float m_majorStep = 0.0f;
    float m_minorStep = 0.0f;
    float _highest = 0.0f;
    float m_start = 0.0f;
    bool m_firstSmall = true;
    int m_markerOffset = 0;
};

#pragma once
// Program services that keep what the information pane was told, label by label.

#include "foundation/ProgramServices.h"

#include <map>

namespace qvt::test {

class InfoLabelRecorder : public qvt::ProgramServices {
public:
    void SetInfoLabel(qvt::InfoLabel label, const wxString& text) override { labels[label] = text; }
    std::map<qvt::InfoLabel, wxString> labels;
};

} // namespace qvt::test

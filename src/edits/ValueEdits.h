#pragma once
// "Value as it was": one undo step for a change of any setting an editor has (a colour, a size, a name, a choice),
// so that an editor adds no undo class per field. The step keeps the value the setting had and swaps it with the
// live one, which serves undo and redo alike. A setting is reached through its getter and setter, or is a value
// the editor holds with the function that applies it (a texture made again, the view redrawn):
//
//     ValueHistory& values = GetValues();  // ToolPanelEditor's, on the editor's own history
//     values.Change("Shell Colour", ValueSetting(m_drum.shell, [this] { Rebuild(); }), picked);
//     values.Change("Head Size", Setting<int>{[this] { return m_drum.GetHead(); },
//                                               [this](int head) { m_drum.SetHead(head); }}, head);
//
// A burst of changes of one setting (a slider dragged) is one step when the editor asks for merging: each change
// then joins the step the first one pushed, as long as that step is still the history's newest and nothing was
// undone since, until EndBurst (the slider let go). The getters and setters must stay valid while the history
// holds their steps: an editor's history lives as long as its panel, and so must what the setters write.

#include "edits/EditCommit.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace qvt::edits {

class History;

template <class T>
struct Setting {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// A value the editor holds, with what to do after each write (nothing when empty).
template <class T>
Setting<T> ValueSetting(T& value, std::function<void()> apply = {})
{
    return {[&value] { return value; },
            [&value, apply](const T& written) {
                value = written;
                if (apply)
                    apply();
            }};
}

class ValueHistory {
public:
    explicit ValueHistory(History& history);
    ~ValueHistory();
    ValueHistory(const ValueHistory&) = delete;
    ValueHistory& operator=(const ValueHistory&) = delete;

    // Writes value into the setting as one step labelled label; false, and nothing recorded or written, when the
    // setting holds that value already. With merge, the change joins the burst of the setting named by key (any
    // address that is the setting's own) when it can (above); without a key it is a step of its own.
    template <class T>
    bool Change(const std::string& label, const Setting<T>& setting, const T& value, const void* key = nullptr,
                bool merge = false)
    {
        if (setting.get() == value)
            return false;
        if (JoinsBurst(key, merge)) {
            setting.set(value);
            return true;
        }
        auto kept = std::make_unique<Kept<T>>(setting, setting.get());
        setting.set(value);
        Record(label, std::move(kept), key, merge);
        return true;
    }
    // The burst ends: the next change is a step of its own.
    void EndBurst();

    // The value a step keeps, swapped with the setting's live one by the step's undo and redo.
    class Swap {
    public:
        virtual ~Swap() = default;
        virtual void Exchange() = 0;
    };

private:
    template <class T>
    class Kept : public Swap {
    public:
        Kept(Setting<T> setting, T value) : m_setting(std::move(setting)), m_value(std::move(value)) {}
        void Exchange() override
        {
            T live = m_setting.get();
            m_setting.set(m_value);
            m_value = std::move(live);
        }

    private:
        Setting<T> m_setting;
        T m_value;
    };

    bool JoinsBurst(const void* key, bool merge) const;
    void Record(const std::string& label, std::unique_ptr<Swap> swap, const void* key, bool merge);

    History& m_history;
    // The step of the burst going on, and the setting it is of.
    std::unique_ptr<EditCommit> m_burst;
    const void* m_burstKey = nullptr;
};

}  // namespace qvt::edits

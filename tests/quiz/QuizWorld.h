#pragma once
// A prepared program over the scripted world for the quiz rules and display,
// with a look into the moments the program waits: a pause is where the user
// sees what was drawn, so tests sample the canvas and state there.

#include "ScriptedServices.h"
#include "TestApp.h"

#include "app/StartUp.h"
#include "core/App.h"
#include "quiz/QuizDisplay.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ObservingServices : public ScriptedServices {
public:
    // Called at the start of every pause, before the virtual clock moves on.
    std::function<void(int ticks)> onPause;

    void pause(int ticks) override
    {
        if (onPause) onPause(ticks);
        ScriptedServices::pause(ticks);
    }
};

struct QuizWorld {
    ObservingServices services;
    App app{services};
    Canvas& canvas = services.canvas();
    RecordStore& store = app.store;
    QuizState& quiz = app.quiz;

    QuizWorld()
    {
        prepareApp(app);
        services.openWindow(0, 0, 640, 441);
    }

    void load(const std::vector<std::pair<std::string, std::string>>& records)
    {
        store.recordCount = static_cast<std::int16_t>(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            store.record(static_cast<int>(i) + 1).text1 = records[i].first;
            store.record(static_cast<int>(i) + 1).text2 = records[i].second;
        }
        store.rebuildIndex();
    }

    // The position of a record in a view.
    int positionOf(int view, int record) const
    {
        for (int p = 1; p <= store.recordCount; ++p)
            if (store.view(view)[p].record == record) return p;
        return 0;
    }

    // The text a row or the question box shows: the text and its wiping blanks.
    static std::string shown(const std::string& text)
    {
        return text + std::string(static_cast<std::size_t>(kWipeBlanks), ' ');
    }

    int countJournal(const std::string& entry) const
    {
        int n = 0;
        for (const auto& e : services.journal()) n += e == entry ? 1 : 0;
        return n;
    }
};

#pragma once
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"

// An on-screen list of the last lines logged through it (a development aid; the app shell adds one when the
// game runs with --debug).
class DebugConsole : public engine::Component {
public:
    static constexpr int MAX_LINES = 10;
    static DebugConsole* instance;

    engine::Ref<engine::UIText> textLines;
    std::deque<std::string> lines;  // oldest first

    // Adds a line to the live console and writes it to the developer log (also when there is no console).
    static void Log(const std::string& text);
    static DebugConsole* GetInstance() { return instance; }
    // Makes a console on the current scene's canvas (or returns the live one).
    static DebugConsole* Create();

    void AddLine(const std::string& text);
    void DisplayLines();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

/*
 * Keeps the latest log lines and shows them as one text block on the canvas. The static Log goes
 * through the live console if there is one and straight to the developer log otherwise, so callers
 * need not know whether a console exists. AddLine changes just the stored list; the text is
 * rebuilt from it on the next Update.
 */
#include "presentation/debug/DebugConsole.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

DebugConsole* DebugConsole::instance = nullptr;

void DebugConsole::Log(const std::string& text) {
    if (instance) instance->AddLine(text);
    else engine::Log::Info(text);
}

DebugConsole* DebugConsole::Create() {
    if (instance) return instance;
    engine::GameObject* canvas = engine::Canvas::Main();
    engine::GameObject* obj = engine::CreateObject("DebugConsole", &canvas->transform());
    // Top-left corner of the reference canvas, under everything a player taps.
    obj->transform().localPosition = {-engine::Canvas::kWidth / 2 + 16, engine::Canvas::kHeight / 2 - 16, 0};
    auto* text = obj->AddComponent<engine::UIText>();
    text->size = {900, 400};
    text->pivot = {0, 1};
    text->fontSize = 22;
    text->align = engine::UIText::Align::Left;
    text->valign = engine::UIText::VAlign::Top;
    text->wrap = false;
    text->bold = false;
    text->outlineColor = {0, 0, 0, 1};
    return obj->AddComponent<DebugConsole>();
}

void DebugConsole::Awake() {
    // The console already running keeps its lines, and the newcomer removes itself.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    textLines = gameObject()->GetComponent<engine::UIText>();
    lines.clear();
}

void DebugConsole::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Makes room before adding: with 10 lines stored, the oldest is dropped and the new one becomes
// the tenth.
void DebugConsole::AddLine(const std::string& text) {
    while (lines.size() >= static_cast<size_t>(MAX_LINES)) lines.pop_front();
    lines.push_back(text);
    engine::Log::Info(text);
}

void DebugConsole::DisplayLines() {
    // The text widget is held by reference and may be absent; the lines are kept all the same.
    if (!textLines) return;
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    textLines->text = std::move(text);
}

void DebugConsole::Update() { DisplayLines(); }

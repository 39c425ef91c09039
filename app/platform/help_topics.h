// The help's topics: the context id each window and Help button passes, and
// the page and anchor of the shipped help where that topic is written.
#pragma once

#include <QString>

#include <span>

namespace qx::app::help {

// Context ids. 0 is the contents page; the others name one window or theme.
enum Topic : int {
    Contents = 0,
    GettingStarted = 1,
    Language = 2,
    DisplayFormats = 3,
    Editor = 10,
    MiniBar = 11,
    BigMac = 12,
    FormulaList = 20,
    FormulaAdd = 21,
    Find = 22,
    Replace = 23,
    Collections = 24,
    Conversion = 30,
    CurrencySelection = 31,
    GraphSheet = 40,
    Settings = 50,
    ColourPicker = 51,
    SyntaxColours = 52,
    About = 60,
    Tray = 61,
    HelpWindow = 62,
    Files = 70,
};

struct TopicPlace {
    Topic topic;
    const char* page;    // file name in the help folder
    const char* anchor;  // the anchor's name on that page
};

// Every topic with its place.
std::span<const TopicPlace> topicPlaces();
// The place of a context id; an unknown id reads as the contents page.
const TopicPlace& topicPlace(int contextId);

// The windows by objectName with their topics; a window not listed opens
// the contents page.
struct WindowTopic {
    const char* windowName;
    Topic topic;
};
std::span<const WindowTopic> windowTopics();
Topic topicOfWindow(const QString& windowName);

}  // namespace qx::app::help

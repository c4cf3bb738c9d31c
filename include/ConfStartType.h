// How a conference is started: the start type that entries hand to the conference service and
// that the session keeps (32-bit; 3 and 5 stand for shares of an older kind and are kept as
// given). Plain numbers, as callers pass them as DWORD, INT and LONG alike.
#pragma once

constexpr int ESTART_JOIN = 0;  // join the existing room
constexpr int ESTART_AUDIO = 1;
constexpr int ESTART_VIDEO = 2;
constexpr int ESTART_SHARE = 3;
constexpr int ESTART_SCREEN_SHARE = 4;
constexpr int ESTART_DOC_SHARE = 6;
constexpr int ESTART_ACCEPT = 7;           // accept a one-to-one invitation
constexpr int ESTART_VISITOR = 7;          // join a discussion or public group as a visitor
constexpr int ESTART_AUDIO_MAINPANEL = 8;  // audio, opened in the main panel
constexpr int ESTART_WHITEBOARD = 9;

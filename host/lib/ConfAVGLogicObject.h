// The host's audio/video logic object of a conference session, made by class id through the
// host core, and the scripted world behind it: the room's members (played by the library's
// scripted audio/video session), who is muted, and what the plug-in did with the objects.
//
// Each object answers the conference-logic contract (it keeps the owner it is given and
// counts the events it gets) and IConfAVGLogic, whose context gives the member records, the
// member list and the room control.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "calyx/AVGSessionSim.h"
#include "com/ComPtr.h"

namespace host {

class CHostCore;

struct ConfAVGLogicScript {
    // The members of the room and the room's own failures.
    std::shared_ptr<calyx::sim::AVGSessionScript> room = std::make_shared<calyx::sim::AVGSessionScript>();
    std::set<ULONGLONG> muted;
    bool failCreate = false;    // the host core cannot make the object
    bool failContext = false;   // the object has no context
    bool failUserMgr = false;   // the context gives no user manager
    bool failRoomCtrl = false;  // the context gives no room control

    // What happened, over every object of this script.
    int created = 0;
    int live = 0;                       // made and not yet destroyed
    std::vector<LONG> events;           // the events the objects got, in order
    CJMComPtr<IUnknown> currentOwner;   // the owner the last SetOwner gave (null after SetOwner(null))
};

// Registers with `core` the factory of the audio/video logic object under its class id; every
// object it makes follows `script`. A factory registered earlier for that id is replaced.
void RegisterConfAVGLogic(CHostCore& core, std::shared_ptr<ConfAVGLogicScript> script);

}  // namespace host

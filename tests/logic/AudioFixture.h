// The audio logic over a scripted session and the host's engine logic, with the events it
// raises recorded as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConfAVGLogicObject.h"
#include "HostFixture.h"
#include "ScriptedSession.h"
#include "hearth/JMBSTR.h"
#include "hearth/StrConv.h"
#include "keelson/HostMgrsSim.h"
#include "keelson/ReportSim.h"
#include "keelson/sim.h"
#include "logic/audio/CFLAudio.h"
#include "vovido/MessageBoxSim.h"

namespace folio::test {

using Strings = std::vector<std::string>;

// The fixture makes this the simulated host's own uin before the logic exists, so the logic sees
// one local user from its first event on.
constexpr DWORD kAudioSelf = 10001;

// Derived tests push events in through Event() and read two records: Audio().calls, what the logic
// asked of the engine's audio, and m_raised, the events it fired, as text. Time moves when a test
// advances it, so a test can look between a request and its answer.
class AudioFixture : public folio::testkit::HostFixture {
public:
    // m_scripted takes the address of m_world, so m_world must stay declared before it.
    AudioFixture() : m_scripted(&m_world) {
        keelson::sim::SetSelfUin(kAudioSelf);
        keelson::sim::ClearDataReports();
        vovido::sim::ClearMessageBoxes();
        host::RegisterConfAVGLogic(Core(), m_engine);
        // Creating the engine logic by its interface id works through the registration made one
        // line earlier.
        CoreInterface()->CreateObject(com::IidOf<IConfAVGLogic>(), com::IidOf<IConfAVGLogic>(), m_world.avLogic.ppv());
        m_engine->currentOwner = m_scripted.Owner();  // event 33 reaches the scripted session
        m_world.pGlobalInfo = &m_global;
        // A derived fixture that replaces this handler must call Record itself, or m_raised stays
        // empty.
        m_world.onFired = [this](LONG nEvent, IJMData* pData) { Record(nEvent, pData); };
        com::MakeObject(m_audio);
        m_world.logic = static_cast<IConfAudioLogic*>(m_audio.p());
        m_audio->SetOwner(m_scripted.Owner());
    }
    // The logic goes while the engine is still in place, because its final release stops streams
    // that are still open. Clearing avLogic or currentOwner first would take away what that stop
    // goes through.
    ~AudioFixture() override {
        m_world.logic = nullptr;
        m_audio = nullptr;
        m_world.avLogic = nullptr;
        m_engine->currentOwner = nullptr;
        keelson::sim::ResetHostMgrs();
        vovido::sim::ClearMessageBoxes();
        Core().Shutdown();
    }

    calyx::sim::AVGAudioScript& Audio() { return m_engine->room->audio; }
    HRESULT Event(LONG nEvent, IJMData* pData = nullptr) { return m_audio->OnEvent(nEvent, pData); }
    // The session's start, its enumeration answered and the starts' ends reported.
    void Start() {
        // 100 ms covers both steps: the enumeration's answer, which starts the streams, and then
        // the results of those starts.
        Event(Evt_OnSessionStarted, Util::Data::NewData());
        Advance(100);
    }
    // Leaves an empty list behind, so each expectation covers just the calls made since the last
    // take.
    Strings TakeCalls() { return std::exchange(Audio().calls, {}); }
    void Record(LONG nEvent, IJMData* pData) {
        std::string text = std::to_string(nEvent);
        if (nEvent == Evt_OnReportField) {
            WORD wField = 0;
            // -1 is neither TRUE nor FALSE, so a getter that writes nothing shows in the text.
            BOOL bMic = -1, bStart = -1;
            pData->GetWord("wReportField", &wField);
            pData->GetBool("bMic", &bMic);
            pData->GetBool("bStart", &bStart);
            text += " field=" + std::to_string(wField) + " mic=" + std::to_string(bMic) + " start=" + std::to_string(bStart);
        } else if (nEvent == Evt_OnBubbleTip) {
            BOOL bShow = -1;
            INT nPos = -1, nType = -1, nInterval = -1;
            CJMBSTR bsText;
            pData->GetBool("bShowOrDestroy", &bShow);
            pData->GetInt("nPosType", &nPos);
            pData->GetInt("nBubbleTipType", &nType);
            pData->GetInt("nInterval", &nInterval);
            pData->GetString("bsText", &bsText);
            text += " show=" + std::to_string(bShow) + " pos=" + std::to_string(nPos) + " type=" + std::to_string(nType) +
                    " ms=" + std::to_string(nInterval) + " " +
                    std::string(bsText.m_str != nullptr ? hearth::WideToUtf8(bsText.m_str) : "");
        } else if (nEvent == Evt_OnAudioStartFinish) {
            return;  // the engine's, not the logic's
        }
        // An event without a branch above is recorded as its bare number, such as "37".
        m_raised.push_back(text);
    }

    std::shared_ptr<host::ConfAVGLogicScript> m_engine = std::make_shared<host::ConfAVGLogicScript>();
    tagConfGlobalInfo m_global;
    World m_world;
    ScriptedSession m_scripted;
    CJMComPtr<com::CComObject<CCFLAudio>> m_audio;
    Strings m_raised;
};

}  // namespace folio::test

// The conference chat control made by its class id under a root frame, with the host objects
// it uses: the message-setting service, the extension bar and source, the picture viewer, the
// popup menu, the message box and a report recorder.
#pragma once

#include <string>
#include <vector>

#include "ChatSteps.h"
#include "ReportRecorder.h"
#include "ToolbarServices.h"
#include "window/WindowFixture.h"
#include "hearth/CoreDataSim.h"
#include "hearth/JMBSTR.h"
#include "keelson/MsgRouteSim.h"
#include "keelson/MsgSettingServices.h"
#include "tiller/MsgElems.h"
#include "tiller/MsgPack.h"
#include "win/Keyboard.h"
#include "zk/ChatRichEdit.h"
#include "zk/ChatRichEditSim.h"
#include "zk/HostObjects.h"
#include "zk/MsgBoxEx.h"
#include "zk/MsgBoxExSim.h"
#include "vovido/MessageBoxSim.h"

namespace folio::test {

class ChatFrameFixture : public WindowFixture {
protected:
    ChatFrameFixture() {
        host::OfferToolbarServices(Core());
        host::OfferChatEditServices(Core());
        Core().RegisterObjectFactory(hearth::sim::CLSID_HostCoreData, &hearth::sim::CreateCoreData);
        Core().RegisterObjectFactory(com::IidOf<PopupMenu>(), &zk::sim::CreatePopupMenu);
        Core().RegisterObjectFactory(com::IidOf<IJMMsgBoxEx>(), &zk::sim::CreateMsgBoxEx);
        Core().RegisterService(com::IidOf<IMsgSettingService>(), keelson::sim::NewMsgSettingService());
        keelson::sim::SetMsgSettingAnswer(0);
        com::MakeObject(m_reports);
        Core().RegisterExtension(com::IidOf<IReportExt>(), GUID_NULL, nullptr, m_reports->GetUnknown());
        zk::sim::ClearPicViewer();
        zk::sim::ClearPopupMenus();
        zk::sim::ClearMsgBoxesEx();
        vovido::sim::ClearMessageBoxes();
        win::sim::ReleaseAllKeys();
        // Far from the start of the tick count: the first message is one after a quiet time.
        Advance(1000);
        m_root = zk::sim::NewTypedElement(L"frame", L"Root", nullptr);
        EXPECT_TRUE(Util::Core::CreateObject(CLSID_CFChatFrameCtrl, com::IidOf<ICFChatFrameCtrl>(), m_chat.ppv()));
        if (m_chat) {
            EXPECT_EQ(m_chat->Create(m_root, nullptr), S_OK);
        }
    }
    ~ChatFrameFixture() override {
        if (m_chat) m_chat->Destroy();
        m_chat = nullptr;
        win::sim::ReleaseAllKeys();
        keelson::sim::SetMsgSettingAnswer(std::nullopt);
        zk::sim::ClearPicViewer();
        zk::sim::ClearPopupMenus();
        zk::sim::ClearMsgBoxesEx();
        vovido::sim::ClearMessageBoxes();
        Core().Shutdown();
    }

    CJMComPtr<IZKElement> ShowEdit() { return Find(m_root, L"ShowMsgListView"); }
    CJMComPtr<IZKElement> InputEdit() { return Find(m_root, L"EditMsgRichEdit"); }
    zk::sim::RichEditState Edit(IZKElement* pEdit) {
        zk::sim::RichEditState state;
        EXPECT_TRUE(zk::sim::RichEditOf(pEdit, state));
        return state;
    }
    zk::sim::RichEditState Display() { return Edit(ShowEdit()); }

    static CJMComPtr<IJMMsgPack> Pack(const std::wstring& text) {
        CJMComPtr<IJMMsgPack> spPack;
        Util::Msg::CreateMsgPack(&spPack);
        CJMComPtr<IJMMsgTextElem> spText;
        spPack->AddNewElem(kMsgElemText, com::IidOf<IJMMsgTextElem>(), spText.ppv());
        CJMBSTR bs(text.c_str());
        spText->SetText(bs.m_str);
        return spPack;
    }
    static CJMComPtr<IJMData> Message(const std::wstring& text) {
        CJMComPtr<IJMData> spMsg = Util::Data::NewData();
        spMsg->SetPtr("iMsgPack", Pack(text).p());
        return spMsg;
    }
    HRESULT Add(const std::wstring& text) { return m_chat->AddMsg(Message(text), 1); }
    // The first text of each message shown, oldest first.
    std::vector<std::wstring> Shown() {
        std::vector<std::wstring> out;
        for (const zk::sim::RichEditMsg& msg : Display().messages) out.push_back(msg.texts.empty() ? L"" : msg.texts[0]);
        return out;
    }

    CJMComPtr<IZKElement> m_root;
    CJMComPtr<ICFChatFrameCtrl> m_chat;
    CJMComPtr<com::CComObjectNoLock<CReportRecorder>> m_reports;
};

}  // namespace folio::test

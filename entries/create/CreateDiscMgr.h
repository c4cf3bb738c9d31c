// CCreateDiscMgr: turns a chat into a multi-person conference held in a new discussion. It
// opens the contact chooser (up to 50 members), creates a discussion of the chosen contacts,
// opens its chat and starts the conference there, at once or, for a request from a running
// buddy conference, 500 ms later with that conference's options. One request at a time; the
// server's refusals are explained in a box. A host component handed out as a service. UI
// thread only.
#pragma once

#include "ICreateDiscMgr.h"
#include "base/JMTimerCallback.h"
#include "base/ZKEventListenerHelper.h"
#include "base/adapters/JMCallback.h"
#include "com/ComObject.h"
#include "com/ProvideClassInfo.h"
#include "entries/create/CreateMgrAdapters.h"
#include "entries/create/CreateMgrCommon.h"
#include "hearth/JMCore.h"
#include "hearth/JMString.h"

FOLIO_DEFINE_GUID(CLSID_CreateDiscMgr, "{932258A2-556C-4CFE-A00E-E15A6A08D088}");

class CCreateDiscMgr : public com::CComObjectRootEx,
                       public com::IDispatchImpl<ICreateDiscMgr>,
                       public com::IDispatchImpl<IJMExtensionProvider>,
                       public com::IProvideClassInfoImpl<> {
public:
    CCreateDiscMgr();
    ~CCreateDiscMgr();
    CCreateDiscMgr(const CCreateDiscMgr&) = delete;
    CCreateDiscMgr& operator=(const CCreateDiscMgr&) = delete;

    FOLIO_COM_MAP(CCreateDiscMgr, ICreateDiscMgr, com::Via<IDispatch, ICreateDiscMgr>, IJMExtensionProvider,
                  IJMComponent, IProvideClassInfo)

    // ICreateDiscMgr
    HRESULT STDMETHODCALLTYPE StartCreate(INT ulEntryType, INT ulStartType, DWORD dwToEndUin) override;
    HRESULT STDMETHODCALLTYPE StartCreateFromGroup(INT ulEntryType, INT ulStartType, DWORD dwGroupUin,
                                                   IUnknown* pParent) override;
    HRESULT STDMETHODCALLTYPE StartCreateEx(INT ulEntryType, INT ulStartType, DWORD dwToEndUin, INT nType,
                                            IUnknown* pRequester, BOOL bFromC2CSession,
                                            tagLastConfStatus* pStatus) override;

    // IJMComponent and IJMExtensionProvider: nothing to do, no point answered.
    HRESULT STDMETHODCALLTYPE Initialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Uninitialize() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtension(REFIID, REFGUID, IJMData*, IUnknown**) override { return S_OK; }

    // TRUE while a request is served (from its start until the creation's answer).
    BOOL IsBusy() const { return m_request.bBusy; }

private:
    HRESULT InternalStartCreate(INT ulEntryType, INT ulStartType, DWORD dwToEndUin, INT nType, IUnknown* pRequester,
                                BOOL bFromC2CSession, tagLastConfStatus* pStatus);
    HRESULT InternalCreateDiscuss(IJMData* pSelection, IJMCallback* pCallback);
    HRESULT OnSelContInitFrame(IZKElement* pFrame);
    HRESULT OnSelContSetData(IJMData* pSelection);
    HRESULT OnSelContFrameClose(DWORD dwEventId, IZKElement* pElement, IJMData* pParam);
    HRESULT OnCallBackCreateDisc(LONG nResult, IJMData* pData);
    HRESULT OnTimer(DWORD dwTimerId);

    // Creates the chooser and shows it with the options; the request is reset when no chooser
    // can be had.
    HRESULT ShowChooser(IUnknown* pParent, INT nMode, IJMData* pOptions, BOOL bFlag, bool bFlagAgain);
    // The options of the conference in the new discussion, and its start (at once or pending).
    void StartInNewDiscussion(DWORD dwDiscUin);
    // The text of a server refusal, by its "dwCode".
    static CJMStringW RefusalText(IJMData* pData);
    void ResetRequest();

    struct tagRequest {
        BOOL bConfirmed = FALSE;
        BOOL bBusy = FALSE;
        INT ulEntryType = 0;
        INT ulStartType = 0;
        DWORD dwToEndUin = 0;
        INT nType = -1;
        CJMComPtr<IUnknown> spRequester;
        BOOL bFromC2CSession = FALSE;
        BOOL bCancelStartSession = FALSE;
        tagLastConfStatus status;
    };

    CSelectContactPanelSinkPtr<CCreateDiscMgr> m_spChooserSink{this};
    CZKEventListenerHelper<CCreateDiscMgr> m_listenerHelper{this};
    CJMCallbackPtr<CCreateDiscMgr> m_spCreateCallback{this};
    CJMTimerCallbackPtr<CCreateDiscMgr> m_spTimer{this};
    CJMComPtr<IZKElement> m_spFrame;
    tagRequest m_request;
    CreateMgr::tagPendingStart m_pending;
};

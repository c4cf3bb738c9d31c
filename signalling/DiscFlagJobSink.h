// The job sink of the discussion flag manager's requests: each result it takes goes to a
// handler that carries what the request needs besides the result (the caller's sink, the
// accounts still to do); the results it does not take answer E_NOTIMPL. One per request.
#pragma once

#include <functional>
#include <utility>

#include "IConfJobSink.h"
#include "com/ComObject.h"

class CDiscFlagJobSink : public com::CComObjectRootEx, public IConfJobSink {
public:
    FOLIO_COM_MAP(CDiscFlagJobSink, IConfJobSink)

    using ConfIdHandler = std::function<HRESULT(VPCConfJobResult, ULONGLONG, ULONGLONG, ULONGLONG)>;
    using MemberNameHandler = std::function<HRESULT(VPCConfJobResult, ULONGLONG, ULONGLONG, const CJMStringW&, DWORD)>;
    using UploadHandler = std::function<HRESULT(VPCConfJobResult)>;
    using HRConfInfoHandler = std::function<HRESULT(VPCConfJobResult, ULONGLONG)>;

    // A new sink with one of the handlers; null when memory ran out.
    static CJMComPtr<IConfJobSink> ForConfId(ConfIdHandler handler) { return Make([&](auto& s) { s.m_onConfId = std::move(handler); }); }
    static CJMComPtr<IConfJobSink> ForMemberName(MemberNameHandler handler) {
        return Make([&](auto& s) { s.m_onMemberName = std::move(handler); });
    }
    static CJMComPtr<IConfJobSink> ForUpload(UploadHandler handler) { return Make([&](auto& s) { s.m_onUpload = std::move(handler); }); }
    static CJMComPtr<IConfJobSink> ForHRConfInfo(HRConfInfoHandler handler) {
        return Make([&](auto& s) { s.m_onHRConfInfo = std::move(handler); });
    }

    HRESULT STDMETHODCALLTYPE OnCreateDiscResult(VPCConfJobResult, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnJoinDiscResult(VPCConfJobResult, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnStartConf(VPCConfJobResult) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetDiscTickByFeedKey(VPCConfJobResult, const CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetDiscTicketByConfId(VPCConfJobResult, const CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetDiscTickByDiscId(VPCConfJobResult, const CJMStringW*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnFeedBack(VPCConfJobResult) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetConfIdByDiscId(VPCConfJobResult emResult, ULONGLONG u64DiscId, ULONGLONG u64ConfId,
                                                  ULONGLONG u64PstnAppId) override {
        return m_onConfId ? Once(m_onConfId)(emResult, u64DiscId, u64ConfId, u64PstnAppId) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnUploadMemberName(VPCConfJobResult emResult) override {
        return m_onUpload ? Once(m_onUpload)(emResult) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnGetMemberName(VPCConfJobResult emResult, ULONGLONG u64DiscId, ULONGLONG u64MemberUin,
                                              const CJMStringW& strName, DWORD dwTaskFlags) override {
        return m_onMemberName ? Once(m_onMemberName)(emResult, u64DiscId, u64MemberUin, strName, dwTaskFlags) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnReserved(VPCConfJobResult, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetConfRoomID(VPCConfJobResult, ULONGLONG, DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnGetHRConfInfo(VPCConfJobResult emResult, ULONGLONG u64DiscId) override {
        return m_onHRConfInfo ? Once(m_onHRConfInfo)(emResult, u64DiscId) : E_NOTIMPL;
    }

private:
    template <class Fill>
    static CJMComPtr<IConfJobSink> Make(Fill&& fill) {
        CJMComPtr<com::CComObjectNoLock<CDiscFlagJobSink>> spSink;
        if (FAILED(com::MakeObject(spSink))) return {};
        fill(*spSink);
        return CJMComPtr<IConfJobSink>(spSink.p());
    }
    // A request has one result: the handler (and what it holds) goes as it is called.
    template <class F>
    static F Once(F& handler) {
        return std::exchange(handler, F{});
    }

    ConfIdHandler m_onConfId;
    MemberNameHandler m_onMemberName;
    UploadHandler m_onUpload;
    HRConfInfoHandler m_onHRConfInfo;
};

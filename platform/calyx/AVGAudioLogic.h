// IAVGAudioLogic: the microphone (encoder) and speaker (decoder) of an audio/video session.
//
// Device choices are by name or by index; volumes and levels run from 0 to 100. A start
// ends in the session's logic event 33 (Evt_OnAudioStartFinish). Every slot has a body that
// answers "not there", so an engine without audio need not write them.
#pragma once

#include "calyx/AVGStatistics.h"
#include "com/Unknown.h"

// Called once per device while the engine enumerates its audio devices.
struct IAVGEnumDeviceCallback : IUnknown {
    // bCapture: a microphone (TRUE) or a speaker; nIndex its place in the engine's list.
    virtual HRESULT STDMETHODCALLTYPE OnEnumDevice(BOOL bCapture, INT nIndex, LPCWSTR pszName, LPCWSTR pszGuid,
                                                   BOOL bDefault) = 0;
    // After the last device.
    virtual HRESULT STDMETHODCALLTYPE OnEnumDeviceEnd(DWORD dwFlags) = 0;
};
FOLIO_DECLARE_IID(IAVGEnumDeviceCallback, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D01}");

struct IAVGAudioLogic : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnumDevice(IAVGEnumDeviceCallback* /*pCallback*/, DWORD /*dwFlags*/) {
        return E_NOTIMPL;
    }
    virtual HRESULT STDMETHODCALLTYPE GetRecDeviceCount(DWORD* /*pdwCount*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetPlayDeviceCount(DWORD* /*pdwCount*/) { return E_NOTIMPL; }
    // Capture: device, automatic gain, start.
    virtual HRESULT STDMETHODCALLTYPE SetRecDevice(LPCWSTR /*pszName*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetRecDeviceIndex(INT /*nIndex*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetAGC(BOOL /*bOn*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StartEnc() { return E_NOTIMPL; }
    // Playback: device, start.
    virtual HRESULT STDMETHODCALLTYPE SetPlayDevice(LPCWSTR /*pszName*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetPlayDeviceIndex(INT /*nIndex*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StartDec() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StopEnc() { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE StopDec() { return E_NOTIMPL; }
    virtual BOOL STDMETHODCALLTYPE IsEncStarted() { return FALSE; }
    virtual BOOL STDMETHODCALLTYPE IsDecStarted() { return FALSE; }
    // 0..100.
    virtual HRESULT STDMETHODCALLTYPE GetMicVolume(DWORD* /*pdwVolume*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetMicVolume(DWORD /*dwVolume*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetSpkVolume(DWORD* /*pdwVolume*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE SetSpkVolume(DWORD /*dwVolume*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetMicLevel(DWORD* /*pdwLevel*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetSpkLevel(DWORD* /*pdwLevel*/) { return E_NOTIMPL; }
    // The members the audio logic lists: their count and the 64-bit account by index.
    virtual HRESULT STDMETHODCALLTYPE GetMemberCount(DWORD* /*pdwCount*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetMemberUin(DWORD /*dwIndex*/, ULONGLONG* /*pu64Uin*/) { return E_NOTIMPL; }
    // The audio statistics and the codec's parameters of this moment.
    virtual HRESULT STDMETHODCALLTYPE GetAudioStatistics(AudioStat* /*pStat*/) { return E_NOTIMPL; }
    virtual HRESULT STDMETHODCALLTYPE GetAudioQosParam(AudioParamStat* /*pParam*/) { return E_NOTIMPL; }
};
FOLIO_DECLARE_IID(IAVGAudioLogic, "{1D0E7A52-6C1F-4B83-9E27-5A40C2B81D02}");

/*
 * Turns call statistics samples into text: positional value lists for four report ids, and a
 * labelled multi-line tip for reading. Each report builder appends its values in a set order to a
 * local CReportList and returns the text. A value that does not apply is written as a placeholder
 * instead of being left out, so the values after it keep their position. Receive records vary in
 * number, so their count is written ahead of them. The samples are only read and nothing is kept
 * between calls.
 */
#include "logic/main/MainReportTexts.h"

#include "base/DataReportList.h"

namespace {

// The placeholder is the largest value of the field's width, so a real measurement equal to it
// reads as not applicable.
constexpr DWORD kNotApplicable16 = 0xFFFF;
constexpr DWORD kNotApplicable32 = 0xFFFFFFFF;

// The report text under construction: each value 16-bit or 32-bit, or n/a.
class CReportList {
public:
    void U16(DWORD dwValue) { AppendUShortToList(m_strText, dwValue); }
    void U32(DWORD dwValue) { AppendUIntToList(m_strText, dwValue); }
    // Like U32If, this takes an argument that is evaluated before the call, even when bApplies is
    // false, so a caller must not pass an expression that fails when the value is missing.
    void U16If(bool bApplies, DWORD dwValue) { U16(bApplies ? dwValue : kNotApplicable16); }
    void U32If(bool bApplies, DWORD dwValue) { U32(bApplies ? dwValue : kNotApplicable32); }
    const CJMStringW& Text() const { return m_strText; }

private:
    CJMStringW m_strText;
};

// A receive record's loss in hundredths of a percent.
DWORD LossHundredths(const VideoRecvStat& stat) { return static_cast<DWORD>(stat.fLoss * 10000); }

bool SelfShares(const tagMainReportSample& s) { return s.bSelfShare1 || s.bSelfShare3 || s.bSelfShare4; }
bool AnyoneSends(const tagMainReportSample& s) { return s.wMicCount != 0 || s.wVideoCount != 0 || s.wShareCount != 0; }

// With no receive records this writes 0 and the loop after it adds nothing.
void RecvCount(CReportList& list, const tagMainReportSample& s) { list.U32(static_cast<DWORD>(s.recv.size())); }

// No placeholders here: the flags and counts mean something even at zero, so all eight values are
// written as they are.
CJMStringW RoomInfoText(const tagMainReportSample& s) {
    CReportList list;
    list.U16(s.bSelfMic);
    list.U16(s.bSelfVideo);
    list.U16(s.bSelfShare1);
    // Share 4 goes before share 3. Values carry no names, so swapping these lines would change
    // what each position means.
    list.U16(s.bSelfShare4);
    list.U16(s.bSelfShare3);
    list.U16(s.wMicCount);
    list.U16(s.wVideoCount);
    list.U16(s.wShareCount);
    return list.Text();
}

CJMStringW StabilityText(const tagMainReportSample& s) {
    CReportList list;
    const bool bSelfSends = s.bSelfMic || s.bSelfVideo || SelfShares(s);
    // Send loss applies only while this side sends something; receive loss below depends on the
    // mic, video and share counts instead.
    list.U16If(bSelfSends, s.room.wSendLoss);
    list.U16If(bSelfSends, s.room.wSendLossUp);
    list.U16If(AnyoneSends(s), s.room.wRecvLoss);
    list.U16If(AnyoneSends(s), s.room.wRecvLossDown);
    const DWORD dwTotal = s.audio.dwTotalPackets;
    // Lost packets above the total would make the unsigned subtraction below wrap to a huge
    // number, so that case is reported as not applicable, as is a total of zero.
    const bool bPackets = dwTotal != 0 && s.audio.dwLostPackets <= dwTotal;
    // The share of packets that arrived, in hundredths of a percent: 3 lost of 200 gives 197 *
    // 10000 / 200 = 9850, or 98.50%. The 64-bit product is needed because 32 bits overflow from
    // 429497 arrived packets. The inner condition repeats bPackets to avoid dividing by zero while
    // the argument is evaluated.
    list.U32If(bPackets, bPackets ? static_cast<DWORD>((static_cast<ULONGLONG>(dwTotal - s.audio.dwLostPackets) * 10000) /
                                                       dwTotal)
                                  : 0);
    // Needs only a nonzero total, so it can hold a real value while the rate before it is a
    // placeholder.
    list.U32If(dwTotal != 0, s.audio.dwLossCnt);
    list.U32If(s.bSelfVideo, s.mainSend.dwValue);
    RecvCount(list, s);
    for (const VideoRecvStat& r : s.recv) list.U32(LossHundredths(r));
    return list.Text();
}

// Adds four values whether or not the stream applies, big stream first.
void StreamRates(CReportList& list, bool bApplies, const VideoSendStat& send) {
    list.U32If(bApplies, send.bigStream.dwKbps);
    list.U32If(bApplies, send.bigStream.dwFrameRate);
    list.U32If(bApplies, send.smallStream.dwKbps);
    list.U32If(bApplies, send.smallStream.dwFrameRate);
}

// Serves both the single share record, which may not apply, and the entries of recv, which exist
// and so pass true.
void RecvRates(CReportList& list, bool bApplies, const VideoRecvStat& r) {
    list.U32If(bApplies, r.dwRecvKbps);
    list.U32If(bApplies, r.dwDecodeKbps);
    list.U32If(bApplies, r.dwFrameRate);
    list.U32If(bApplies, r.dwFree);
}

CJMStringW FluencyText(const tagMainReportSample& s) {
    CReportList list;
    list.U32(s.room.dwRtt);
    list.U32(s.room.dwSendKbps);
    list.U32(s.room.dwRecvKbps);
    const bool bAudio = s.wMicCount != 0;
    list.U32If(bAudio, s.audio.dwSendBitrate);
    list.U32If(bAudio, s.audio.dwJitter);
    list.U32If(bAudio, s.audio.dwFlow);
    StreamRates(list, s.bSelfVideo, s.mainSend);
    StreamRates(list, SelfShares(s), s.subSend);
    RecvRates(list, s.wShareCount != 0, s.share);
    // Eighteen values come before this count, and each record adds four, so two records make 18 +
    // 1 + 8 = 27 values.
    RecvCount(list, s);
    for (const VideoRecvStat& r : s.recv) RecvRates(list, true, r);
    return list.Text();
}

void StreamSizes(CReportList& list, bool bApplies, const VideoSendStat& send) {
    list.U32If(bApplies, send.bigStream.dwWidth);
    list.U32If(bApplies, send.bigStream.dwHeight);
    list.U32If(bApplies, send.smallStream.dwWidth);
    list.U32If(bApplies, send.smallStream.dwHeight);
}

CJMStringW QualityText(const tagMainReportSample& s) {
    CReportList list;
    // Only exactly 1 counts as valid; another nonzero value still gives placeholders.
    const bool bValid = s.audio.cValid == 1;
    list.U32If(bValid, s.audio.dwQuality);
    list.U32If(bValid, s.audio.dwAudioFrameEnergy);
    list.U32If(bValid, s.audio.dwSendBitrate);
    list.U32If(s.bSelfVideo, s.mainSend.dwFecI);
    list.U32If(s.bSelfVideo, s.mainSend.dwFecSP);
    // Two values per record follow, which moves everything after them: the stream sizes start at
    // value 7 with no records and at value 11 with two. A reader has to use this count to find
    // them.
    RecvCount(list, s);
    for (const VideoRecvStat& r : s.recv) {
        list.U32(r.dwQuality0);
        list.U32(r.dwQuality1);
    }
    StreamSizes(list, s.bSelfVideo, s.mainSend);
    StreamSizes(list, SelfShares(s), s.subSend);
    list.U32If(s.wShareCount != 0, s.share.dwWidth);
    list.U32If(s.wShareCount != 0, s.share.dwHeight);
    // The count is repeated so that this second list can be read on its own.
    RecvCount(list, s);
    for (const VideoRecvStat& r : s.recv) {
        list.U32(r.dwWidth);
        list.U32(r.dwHeight);
    }
    return list.Text();
}

// --- the statistics tip ---

UINT Whole(DWORD dwHundredths) { return dwHundredths / 100; }
// Pairs with Whole and needs a two-digit format: 1205 splits into 12 and 5, which must print as
// 12.05, not 12.5.
UINT Fraction(DWORD dwHundredths) { return dwHundredths % 100; }

void AppendSendBlock(CJMStringW& t, const VideoSendStat& v) {
    t.AppendFormat(L"Cap: %dx%d @ %lufps FEC: %lu(I) %lu(SP)\r\n", v.nCapWidth, v.nCapHeight, v.dwFrameRate, v.dwFecI,
                   v.dwFecSP);
    // The pairs hold pointers into v, so the stream records are not copied.
    for (const auto& [pszLabel, stream] : {std::pair{L"Big", &v.bigStream}, std::pair{L"Sml", &v.smallStream}})
        t.AppendFormat(L"%s: %lu %lux%lu %lukbps @ %lufps\r\n", pszLabel, stream->dwValue, stream->dwWidth,
                       stream->dwHeight, stream->dwKbps, stream->dwFrameRate);
}

// Ends without a line break, unlike AppendSendBlock and AppendRecvLine; the caller starts its next
// text with one.
void AppendEncoderLine(CJMStringW& t, const VideoQosStat& q) {
    t.AppendFormat(L"%lu %lux%lu %lukbps @ %lufps GT:%lu MinQP:%lu MaxQP:%lu", q.dwValue, q.dwWidth, q.dwHeight, q.dwKbps,
                   q.dwFrameRate, q.dwGT, q.dwMinQP, q.dwMaxQP);
}

void AppendRecvLine(CJMStringW& t, const tagRecvVideoLine& line) {
    const VideoRecvStat& r = line.stat;
    // fLoss is a fraction of one: 0.25 becomes 2500 and prints as 25.00%. Digits beyond the
    // hundredths are cut off, not rounded.
    const DWORD dwLoss = LossHundredths(r);
    t.AppendFormat(L"Uin:%I64u\r\nBR: %lukbps(R) %lukbps(Dec) Loss: %lu.%02lu%% Jitter: %lu\r\n", line.u64Uin,
                   r.dwRecvKbps, r.dwDecodeKbps, dwLoss / 100, dwLoss % 100, r.dwJitter);
    t.AppendFormat(L"FPS: %lufps size:%lux%lu type:%lu Pkg:%lu Delay:%lu\r\n", r.dwFrameRate, r.dwWidth, r.dwHeight,
                   r.dwType, r.dwPackets, r.dwDelay);
    // The average quality and the first quality value are one engine value.
    t.AppendFormat(L"AvgQua:%lu Free:%lu\r\nVideoQuality: 0:%lu   1:%lu\r\n", r.dwQuality0, r.dwFree, r.dwQuality0,
                   r.dwQuality1);
}

}  // namespace

// An id outside the four cases gives a default-constructed string and no error.
CJMStringW BuildReportText(DWORD dwReportId, const tagMainReportSample& sample) {
    switch (dwReportId) {
        case kReportRoomInfo: return RoomInfoText(sample);
        case kReportStability: return StabilityText(sample);
        case kReportFluency: return FluencyText(sample);
        case kReportQuality: return QualityText(sample);
        default: return CJMStringW();
    }
}

CJMStringW BuildStatisticsTip(const tagStatisticsTipSample& s) {
    CJMStringW t;
    const NetworkStat& n = s.room;
    t.AppendFormat(L"Common: ver: %u\r\n", static_cast<UINT>(s.wCSVer));
    t.AppendFormat(L"Send: %lukbps @ %lupkt @ %u.%02u%% %u.%02u(u)\r\n", n.dwSendKbps, n.dwSendPackets,
                   Whole(n.wSendLoss), Fraction(n.wSendLoss), Whole(n.wSendLossUp), Fraction(n.wSendLossUp));
    t.AppendFormat(L"Recv: %lukbps @ %lupkt @ %u.%02u%% %u.%02u(d)\r\n", n.dwRecvKbps, n.dwRecvPackets,
                   Whole(n.wRecvLoss), Fraction(n.wRecvLoss), Whole(n.wRecvLossDown), Fraction(n.wRecvLossDown));
    t.AppendFormat(L"CPU:%u.%02u%% RTT:%lu\r\nnet:%u\r\n", Whole(n.wCpuLoad), Fraction(n.wCpuLoad), n.dwRtt,
                   static_cast<UINT>(n.dwNetType));

    const AudioStat& a = s.audio;
    // This is the lost share, where StabilityText reports the arrived share: 3 lost of 200 gives
    // 150, shown as 1.50%. With no packets the tip shows 0.00% and has no placeholder.
    const DWORD dwPkgLoss =
        a.dwTotalPackets != 0 ? static_cast<DWORD>(static_cast<ULONGLONG>(a.dwLostPackets) * 10000 / a.dwTotalPackets) : 0;
    // The audio values are printed whatever cValid says, with the flag beside them for the reader
    // to judge.
    t.AppendFormat(L"Audio:\r\nQuality: %lu, Valid: %ld\r\ndwAudioFrameEnergy: %lu\r\nSend Bitrate: %lu\r\n", a.dwQuality,
                   static_cast<LONG>(a.cValid), a.dwAudioFrameEnergy, a.dwSendBitrate);
    t.AppendFormat(L"Pkg: %lu(total) %u.%02u%% LossCnt: %lu Flow: %lu Jitter: %lu\r\n", a.dwTotalPackets, Whole(dwPkgLoss),
                   Fraction(dwPkgLoss), a.dwLossCnt, a.dwFlow, a.dwJitter);
    const AudioParamStat& q = s.qos;
    t.AppendFormat(L"QOS: FS:%lu BR:%lu packDuration:%lu RECN:%lu \r\nRECM:%d MTU:%lu CodecType:%lu INFEC:%u.%02u%%", q.dwFS,
                   q.dwBR, q.dwPackDuration, q.dwRECN, q.nRECM, q.dwMTU, q.dwCodecType, Whole(q.dwINFEC),
                   Fraction(q.dwINFEC));

    // The leading break closes the QOS line above, which ends without one.
    t += L"\r\nMainVideoSend:\r\n";
    AppendSendBlock(t, s.mainSend);
    t += L"QosMajor:\r\n";
    AppendEncoderLine(t, s.mainSend.qosMajor);
    t += L"\r\nQosMini:\r\n";
    AppendEncoderLine(t, s.mainSend.qosMini);
    t += L"\r\nMainVideoRecv:\r\n";
    // Both quality numbers are shown even when available is false.
    t.AppendFormat(L"RecvVideoQuality: available:%s, 0:%u, 1:%u\r\n",
                   s.recvQuality.cQualityValid == 1 ? L"true" : L"false", static_cast<UINT>(s.recvQuality.dwQuality0),
                   static_cast<UINT>(s.recvQuality.dwQuality1));
    for (const tagRecvVideoLine& line : s.mainRecv) {
        // Puts an empty line before each main record; the sub records further down follow one
        // another directly.
        t += L"\r\n";
        AppendRecvLine(t, line);
    }

    t += L"SubVideoSend:\r\n";
    AppendSendBlock(t, s.subSend);
    t += L"SubQosMajor:\r\n";
    AppendEncoderLine(t, s.subSend.qosMajor);
    t += L"\r\nSubQosVidEnc:\r\n";
    // The second encoder line of the sub stream comes from qosSubVidEnc, where the main stream
    // uses qosMini.
    AppendEncoderLine(t, s.subSend.qosSubVidEnc);
    t.AppendFormat(L"\r\nImageW[%lu], ImageH[%lu]\r\n", s.subSend.dwImageWidth, s.subSend.dwImageHeight);
    t += L"SubVideoRecv:\r\n";
    for (const tagRecvVideoLine& line : s.subRecv) AppendRecvLine(t, line);
    return t;
}

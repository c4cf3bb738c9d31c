/*
 * Packs and reads the two packets field by field through CJMCommPack. The order of the calls is
 * the wire layout, so a packer and its reader must change together. Each reader fills a local
 * struct first, so a failed read leaves the caller's struct untouched.
 */
#include "documents/whiteboard/WhiteBoardPackets.h"

#include "hearth/JMCommPack.h"

namespace WhiteBoardWire {

BOOL PackCmd(ULONGLONG u64Uin, BYTE cCmd, IJMBuffer** ppBuffer) {
    CJMCommPack pack;
    pack.AddUInt64(u64Uin, TRUE);
    pack.AddByte(cCmd);
    pack.AddDWord(0, TRUE);
    return pack.GetBufferOut(ppBuffer);
}

BOOL ReadCmd(const BYTE* pData, DWORD dwSize, tagWhiteBoardCmd* pCmd) {
    // Only a short body is refused: of 20 bytes the first 13 are decoded and the rest ignored.
    if (pData == nullptr || dwSize < kCmdSize || pCmd == nullptr) return FALSE;
    CJMCommPack pack;
    if (!pack.SetBufferIn(pData, dwSize, FALSE)) return FALSE;
    tagWhiteBoardCmd cmd;
    if (!pack.GetUInt64(&cmd.u64Uin, TRUE, TRUE) || !pack.GetByte(&cmd.cCmd, TRUE) ||
        !pack.GetDWord(&cmd.dwValue, TRUE, TRUE))
        return FALSE;
    *pCmd = cmd;
    return TRUE;
}

BOOL PackHeartBeat(DWORD dwTick, ULONGLONG u64Uin, BYTE cMarker, IJMBuffer** ppBuffer) {
    CJMCommPack pack;
    pack.AddDWord(dwTick, TRUE);
    // Four single bytes, so byte order plays no part; the reader takes them back into acHead, with
    // the marker at index 2.
    for (BYTE b : {BYTE{9}, BYTE{0}, cMarker, BYTE{0}}) pack.AddByte(b);
    pack.AddUInt64(u64Uin, TRUE);
    for (DWORD v : {1u, 1u, 1u, 4u}) pack.AddDWord(v, TRUE);
    pack.AddDWord(dwTick, TRUE);
    return pack.GetBufferOut(ppBuffer);
}

BOOL ReadHeartBeat(const BYTE* pData, DWORD dwSize, tagWhiteBoardHeartBeat* pBeat) {
    if (pData == nullptr || dwSize < kHeartBeatSize || pBeat == nullptr) return FALSE;
    CJMCommPack pack;
    if (!pack.SetBufferIn(pData, dwSize, FALSE)) return FALSE;
    tagWhiteBoardHeartBeat beat;
    if (!pack.GetDWord(&beat.dwTick, TRUE, TRUE)) return FALSE;
    for (BYTE& b : beat.acHead)
        if (!pack.GetByte(&b, TRUE)) return FALSE;
    if (!pack.GetUInt64(&beat.u64Uin, TRUE, TRUE)) return FALSE;
    for (DWORD& v : beat.adwFields)
        if (!pack.GetDWord(&v, TRUE, TRUE)) return FALSE;
    // The two ticks are not compared here.
    if (!pack.GetDWord(&beat.dwTickAgain, TRUE, TRUE)) return FALSE;
    *pBeat = beat;
    return TRUE;
}

}  // namespace WhiteBoardWire

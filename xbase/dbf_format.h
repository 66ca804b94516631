#pragma once

#include <cstdint>

// The on-disk constants of the DBF data file and of its shared-access locks.
namespace xbase::dbf {

constexpr uint8_t kVersionPlain = 0x03;     // no memo file
constexpr uint8_t kVersionWithMemo = 0xF5;  // FPT memo file
constexpr uint8_t kVersionDbase3Memo = 0x83;
constexpr uint8_t kVersionVfp = 0x30;
constexpr uint8_t kVersionVfpAutoinc = 0x31;

constexpr uint32_t kHeaderSize = 32;
constexpr uint32_t kDescriptorSize = 32;
constexpr uint32_t kVfpBacklinkSize = 263;
constexpr uint8_t kTerminator = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;

// Header offsets.
constexpr int kOffVersion = 0;
constexpr int kOffUpdateYear = 1;
constexpr int kOffRecordCount = 4;
constexpr int kOffHeaderLength = 8;
constexpr int kOffRecordLength = 10;
constexpr int kOffFlags = 28;
constexpr int kOffCodePage = 29;

constexpr uint8_t kFlagStructuralCdx = 0x01;
constexpr uint8_t kCodePageWindows1252 = 0x03;

// Descriptor offsets.
constexpr int kOffFieldName = 0;
constexpr int kFieldNameSize = 11;
constexpr int kOffFieldType = 11;
constexpr int kOffFieldOffset = 12;
constexpr int kOffFieldLength = 16;
constexpr int kOffFieldDecimals = 17;
constexpr int kOffFieldFlags = 18;

constexpr char kLiveFlag = ' ';
constexpr char kDeletedFlag = '*';

// Lock ranges: beyond any real data, as the convention places them.
constexpr uint64_t kLockBase = 0x7FFFFFFE;
constexpr uint64_t recordLockOffset(uint32_t recno) {
    return kLockBase - recno;
}
constexpr uint64_t kHeaderLockOffset = kLockBase;
constexpr uint64_t kFileLockOffset = 0x77FFFFFF;
constexpr uint64_t kFileLockLength = 0x07FFFFFF;

constexpr uint32_t kMaxFields = 2046;
constexpr uint32_t kMaxRecordLength = 65535;

}  // namespace xbase::dbf

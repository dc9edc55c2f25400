#pragma once
// The device-mode block a page job carries: a public part followed by driver-private bytes.
//
// Layout (all numbers little-endian):
//   0..31   device name: the queue's name in UTF-8, cut to 31 bytes, zero-padded
//   32..33  format version (kFormatVersion)
//   34..35  driver version (kDriverVersion)
//   36..37  size of the public part in bytes, this record included (kPublicSize for our blocks)
//   38..39  number of driver-private bytes after the public part (kPrivateSize for our blocks)
//   public size ..  the driver-private bytes: the test pattern number (32 bits), then its
//                   parameter (32 bits, negative values as two's complement)
//
// Readers must locate the private bytes through the size at byte 36, never through a fixed
// offset: a block with a larger public part stays readable.

#include <QByteArray>
#include <QString>
#include <optional>

namespace mendora {

struct PrivateValues {
    quint32 pattern = 0;
    quint32 parameter = 0;
    bool operator==(const PrivateValues&) const = default;
};

class DeviceMode {
public:
    static constexpr int kNameSize = 32;
    static constexpr int kSizeOffset = 36;
    static constexpr int kPrivateSizeOffset = 38;
    static constexpr quint16 kPublicSize = 40;
    static constexpr quint16 kPrivateSize = 8;
    static constexpr quint16 kFormatVersion = 0x0401;
    static constexpr quint16 kDriverVersion = 0x0100;

    /// A fresh block for `queue` with its private values zero.
    static DeviceMode ForQueue(const QString& queue);
    /// Takes any block as it is (for blocks from elsewhere and for tests).
    explicit DeviceMode(QByteArray block) : bytes_(std::move(block)) {}

    const QByteArray& Bytes() const { return bytes_; }
    /// The 16-bit size at byte 36; 0 when the block is too short to hold it.
    quint16 PublicSize() const;
    /// Writes the two values at the public size. False, block unchanged, when fewer than 8
    /// bytes follow the public part.
    bool SetPrivateValues(PrivateValues values);
    /// The two values at the public size; nothing when the block is too short.
    std::optional<PrivateValues> GetPrivateValues() const;

private:
    QByteArray bytes_;
};

}  // namespace mendora

/*
 * Builds and edits the device-mode block as raw bytes. ForQueue lays out a zeroed block, and both
 * private-value methods find their data through PublicSize, so they also work on blocks with a
 * larger public part.
 */
#include "printer/DeviceMode.h"

#include <QtEndian>

namespace mendora {

DeviceMode DeviceMode::ForQueue(const QString& queue) {
    QByteArray block(kPublicSize + kPrivateSize, '\0');
    char* p = block.data();
    // Cut at a character boundary so the name stays valid UTF-8.
    QByteArray name = queue.toUtf8();
    while (name.size() > kNameSize - 1) name = QString::fromUtf8(name).chopped(1).toUtf8();
    // At most 31 bytes are copied, so the zero fill always leaves a terminator.
    memcpy(p, name.constData(), size_t(name.size()));
    qToLittleEndian<quint16>(kFormatVersion, p + 32);
    qToLittleEndian<quint16>(kDriverVersion, p + 34);
    qToLittleEndian<quint16>(kPublicSize, p + kSizeOffset);
    qToLittleEndian<quint16>(kPrivateSize, p + kPrivateSizeOffset);
    return DeviceMode(block);
}

quint16 DeviceMode::PublicSize() const {
    if (bytes_.size() < kSizeOffset + 2) return 0;
    return qFromLittleEndian<quint16>(bytes_.constData() + kSizeOffset);
}

bool DeviceMode::SetPrivateValues(PrivateValues values) {
    const qsizetype at = PublicSize();
    // A public size below 38 would place the values over the size field itself. With size 40 the
    // block needs at least 48 bytes.
    if (at < kSizeOffset + 2 || bytes_.size() < at + 8) return false;
    qToLittleEndian<quint32>(values.pattern, bytes_.data() + at);
    qToLittleEndian<quint32>(values.parameter, bytes_.data() + at + 4);
    return true;
}

std::optional<PrivateValues> DeviceMode::GetPrivateValues() const {
    const qsizetype at = PublicSize();
    if (at < kSizeOffset + 2 || bytes_.size() < at + 8) return std::nullopt;
    return PrivateValues{qFromLittleEndian<quint32>(bytes_.constData() + at),
                         qFromLittleEndian<quint32>(bytes_.constData() + at + 4)};
}

}  // namespace mendora

// The device's alarm sound, made here: three two-tone chimes as a 16-bit mono WAV file.
#include <QByteArray>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ce::detail {
namespace {

constexpr int kRate = 22050;

void PutLittle(QByteArray& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Appends a tone with a short rise and fall, so that it does not click.
void Tone(std::vector<std::int16_t>& samples, double frequency, double seconds) {
  int count = static_cast<int>(seconds * kRate);
  int edge = kRate / 200;
  for (int i = 0; i < count; ++i) {
    double envelope = std::min({1.0, i / double(edge), (count - i) / double(edge)});
    double value = 0.45 * envelope * std::sin(2 * M_PI * frequency * i / kRate);
    samples.push_back(static_cast<std::int16_t>(value * 32767));
  }
}

void Silence(std::vector<std::int16_t>& samples, double seconds) {
  samples.insert(samples.end(), static_cast<size_t>(seconds * kRate), 0);
}

}  // namespace

QByteArray AlarmSound() {
  std::vector<std::int16_t> samples;
  for (int chime = 0; chime < 3; ++chime) {
    Tone(samples, 1318.5, 0.14);
    Tone(samples, 1046.5, 0.18);
    Silence(samples, 0.12);
  }
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  QByteArray wav;
  wav.append("RIFF");
  PutLittle(wav, 36 + dataBytes, 4);
  wav.append("WAVEfmt ");
  PutLittle(wav, 16, 4);         // format chunk size
  PutLittle(wav, 1, 2);          // PCM
  PutLittle(wav, 1, 2);          // mono
  PutLittle(wav, kRate, 4);
  PutLittle(wav, kRate * 2, 4);  // bytes per second
  PutLittle(wav, 2, 2);          // bytes per frame
  PutLittle(wav, 16, 2);         // bits per sample
  wav.append("data");
  PutLittle(wav, dataBytes, 4);
  for (std::int16_t s : samples) PutLittle(wav, static_cast<std::uint16_t>(s), 2);
  return wav;
}

}  // namespace ce::detail

// START with the sound card chosen, in the real program under Wine, recording from a private sound server whose
// sinks' monitors play known feeds (tests/e2e/sound_e2e.sh starts it): the Sondral.wav it writes holds the feed's
// samples exactly, from wherever the recording began.
#include <gtest/gtest.h>

#include <windows.h>
// after windows.h, which it needs
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/unique_handle.h"
#include "samplefiles/wave_header.h"
#include "tests/e2e/bar_record.h"
#include "tests/e2e/bar_windows.h"
#include "tests/e2e/peer_programs.h"
#include "tests/e2e/sondral_process.h"
#include "tests/e2e/wait_until.h"

namespace sondral::e2e {
namespace {

constexpr int rateIndex22050 = 3;
constexpr int rateIndex44100 = 5;

std::string Environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? value : "";
}

// A Unix path as this Wine sees it.
std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath) {
    if (c == '/') c = '\\';
  }
  return "Z:" + unixPath;
}

// The recording device's place in the system's list as the settings record counts it (1 the first), 0 when the
// system does not list it.
int RecordingDeviceNumbered(const std::string& name) {
  const UINT count = ::waveInGetNumDevs();
  for (UINT i = 0; i < count; ++i) {
    WAVEINCAPSA caps{};
    if (::waveInGetDevCapsA(i, &caps, sizeof caps) == MMSYSERR_NOERROR && name == caps.szPname) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::vector<std::int16_t> Words(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::vector<std::int16_t> words((bytes.size() - from) / 2);
  std::memcpy(words.data(), bytes.data() + from, words.size() * 2);
  return words;
}

// Where the recorded samples sit in the feed: the first of them past the leading silence (the monitor's zeros
// before the feed reached it), matched with the seven after it. Nothing when they are not in the feed.
struct Alignment {
  std::size_t firstRecorded;
  std::size_t inFeed;
};

std::optional<Alignment> Align(const std::vector<std::int16_t>& recorded, const std::vector<std::int16_t>& feed) {
  constexpr std::size_t window = 8;
  std::size_t first = 0;
  while (first < recorded.size() && recorded[first] == 0) ++first;
  if (first + window > recorded.size()) return std::nullopt;
  for (std::size_t at = 0; at + window <= feed.size(); ++at) {
    if (std::equal(recorded.begin() + first, recorded.begin() + first + window, feed.begin() + at)) {
      return Alignment{first, at};
    }
  }
  return std::nullopt;
}

class SoundCard : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        ::CopyFileA((BinDirectory() + "\\peers\\softest.exe").c_str(), folder.Program("softest.exe").c_str(), FALSE));
  }
  void TearDown() override { EndProgramsOfClass("Softest"); }

  // Sondral recording from this device (0 the default) at this rate, N = sampleSize.
  HWND StartSondral(int device, int rateIndex, std::int32_t sampleSize) {
    SettingsRecord record = BarRecord();
    EXPECT_TRUE(SetPathField(record.spectraLabPath, folder.Program("softest.exe").c_str()));
    record.soundSource = 1;
    record.soundDevice = static_cast<std::uint8_t>(device);
    record.soundRateIndex = static_cast<std::uint8_t>(rateIndex);
    record.sampleSize = sampleSize;
    EXPECT_TRUE(WriteBytes(folder.Program("Sondral.cfg"), FileImage(record)));
    sondral.emplace(folder);
    const HWND bar = sondral->WaitForBar();
    EXPECT_NE(bar, nullptr) << "no bar";
    return bar;
  }

  // The text of a message box the program shows, for a failure's report.
  std::string Message() const {
    const HWND box = WaitForWindowOf(sondral->Id(), "#32770", 0);
    return box ? ", message: " + MessageBoxText(box) : "";
  }

  static bool Idle(HWND bar) { return ControlText(bar, "SondralSpeedButton", 3, 44) == "START"; }

  // Space starts the recording: START reads "Record" and the live field counts up in percent.
  static bool StartRecording(HWND bar) {
    ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
    return WaitUntil(
        [&] {
          const std::string live = ControlText(bar, "Edit", 3, 49);
          return !Idle(bar) && live.find('%') != std::string::npos && live != "  0 %";
        },
        20000);
  }

  // What the bar shows, for a failure's report.
  std::string BarState(HWND bar) const {
    return "; the live field shows " + ControlText(bar, "Edit", 3, 49) + ", START " +
           ControlText(bar, "SondralSpeedButton", 3, 44) + Message();
  }

  // Sondral.wav once the run has ended: it is there and START shows again.
  std::vector<std::uint8_t> WavAfterRun(HWND bar, DWORD timeoutMs) {
    const std::string wav = folder.Temp("Sondral.wav");
    EXPECT_TRUE(WaitUntil([&] { return FileExists(wav) && Idle(bar); }, timeoutMs))
        << "the recording ends" << Message();
    return ReadBytes(wav).value_or(std::vector<std::uint8_t>{});
  }

  // The recorded samples are the feed's, each one, from where the recording met the feed.
  static void ExpectFeedSamples(const std::vector<std::uint8_t>& wav, const std::string& feedVariable) {
    const std::string feedPath = Environment(feedVariable);
    ASSERT_FALSE(feedPath.empty()) << feedVariable << " is not set: run this through tests/e2e/sound_e2e.sh";
    const std::optional<std::vector<std::uint8_t>> feedBytes = ReadBytes(WindowsPath(feedPath));
    ASSERT_TRUE(feedBytes) << "cannot read " << feedPath;
    const std::vector<std::int16_t> feed = Words(*feedBytes, 0);
    const std::vector<std::int16_t> recorded = Words(wav, sizeof(WaveHeader));
    const std::optional<Alignment> aligned = Align(recorded, feed);
    ASSERT_TRUE(aligned) << "the recording is not the feed";
    EXPECT_LT(aligned->firstRecorded, 2000u) << "leading silence";
    const std::size_t compared = std::min(recorded.size() - aligned->firstRecorded, feed.size() - aligned->inFeed);
    ASSERT_EQ(compared, recorded.size() - aligned->firstRecorded) << "the feed ended before the recording";
    for (std::size_t i = 0; i < compared; ++i) {
      ASSERT_EQ(recorded[aligned->firstRecorded + i], feed[aligned->inFeed + i])
          << "recorded sample " << i
          << (recorded[aligned->firstRecorded + i] == 0 ? " (zeros: the feed may have run dry on a busy machine)" : "");
    }
  }

  SondralFolder folder;
  std::optional<SondralProcess> sondral;
};

struct RateCase {
  const char* name;
  int rateIndex;
  std::uint32_t rateHz;
  const char* sourceVariable;  // the recording device's name, or nothing for the system's default
};

class SoundCardRate : public SoundCard, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SoundCardRate, RecordsTheFeedExactlyAndHandsItOver) {
  const RateCase& c = GetParam();
  const std::string rate = std::to_string(c.rateHz);
  int device = 0;
  if (c.sourceVariable) {
    device = RecordingDeviceNumbered(Environment(c.sourceVariable));
    ASSERT_NE(device, 0) << "no recording device " << Environment(c.sourceVariable);
  }
  const HWND bar = StartSondral(device, c.rateIndex, 65536);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(ControlText(bar, "Edit", 3, 1), rate);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  const std::vector<std::uint8_t> wav = WavAfterRun(bar, 60000);
  ASSERT_EQ(wav.size(), sizeof(WaveHeader) + 65537u * 2u);
  WaveHeader header{};
  std::memcpy(&header, wav.data(), sizeof header);
  EXPECT_EQ(header.sampleRate, c.rateHz);
  EXPECT_EQ(header.bitsPerSample, 16);
  EXPECT_EQ(header.dataSize, 65537u * 2u);
  ExpectFeedSamples(wav, "SONDRAL_FEED_" + rate);
  const std::string wavPath = folder.Temp("Sondral.wav");
  EXPECT_FALSE(
      LogWith(folder.Program("softest.log"), "read " + wavPath + " samples 65536 rate " + rate, 20000).empty());
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundCardRate,
                         ::testing::Values(RateCase{"At44100", rateIndex44100, 44100, nullptr},
                                           RateCase{"At22050", rateIndex22050, 22050, "SONDRAL_SOURCE_22050"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundCard, SpaceDuringTheRecordingStopsItAndKeepsWhatItHolds) {
  const HWND bar = StartSondral(0, rateIndex44100, 1 << 22);  // 95 s: stopped long before
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StartRecording(bar)) << "the recording shows its progress" << BarState(bar);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  const std::vector<std::uint8_t> wav = WavAfterRun(bar, 30000);
  ASSERT_GT(wav.size(), sizeof(WaveHeader) + 4410u * 2u);
  ASSERT_LT(wav.size(), sizeof(WaveHeader) + (1u << 22) * 2u);
  WaveHeader header{};
  std::memcpy(&header, wav.data(), sizeof header);
  EXPECT_EQ(header.dataSize, wav.size() - sizeof(WaveHeader));
  EXPECT_EQ(header.riffSize, wav.size() - 8);
  ExpectFeedSamples(wav, "SONDRAL_FEED_44100");
  EXPECT_EQ(ControlText(bar, "Edit", 3, 17), std::to_string(1 << 22)) << "the sample-size field keeps N";
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

// A view button pressed while the sound card records is refused (a beep): nothing reaches SpectraLab from it, and
// the recording's end hands the sample over as ever.
TEST_F(SoundCard, AViewButtonDuringTheRecordingIsRefusedAndTheEndHandsOver) {
  const HWND bar = StartSondral(0, rateIndex44100, 1 << 18);  // about 6 s
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StartRecording(bar)) << "the recording shows its progress" << BarState(bar);
  const HWND spectral = PanelControlCaptioned(bar, "Spectral  ");
  ASSERT_NE(spectral, nullptr);
  Click(spectral, 5, 5);
  const std::vector<std::uint8_t> wav = WavAfterRun(bar, 60000);
  ASSERT_EQ(wav.size(), sizeof(WaveHeader) + ((1u << 18) + 1u) * 2u);
  const std::string wavPath = folder.Temp("Sondral.wav");
  EXPECT_FALSE(LogWith(folder.Program("softest.log"), "read " + wavPath + " samples 262144 rate 44100", 20000).empty())
      << "handed over";
  for (const std::string& line : LogLines(folder.Program("softest.log"))) {
    EXPECT_NE(line, "opened Spectrum") << "the button's sequence ran";
  }
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

// A log-off during a recording whose Sondral.wav is held open by another program: the settings are written, and the
// failure to keep the recording goes to the debugger's output, never to a box that would hold the log-off.
TEST_F(SoundCard, ALogOffWhoseRecordingCannotBeKeptShowsNoBox) {
  const std::string wavPath = folder.Temp("Sondral.wav");
  const std::vector<std::uint8_t> earlier{'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  ASSERT_TRUE(WriteBytes(wavPath, earlier));
  const HWND bar = StartSondral(0, rateIndex44100, 1 << 22);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StartRecording(bar)) << "the recording shows its progress" << BarState(bar);
  {
    const win::FileHandle held(
        ::CreateFileA(wavPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held) << "the earlier Sondral.wav is held";
    DWORD_PTR answer = FALSE;
    EXPECT_NE(::SendMessageTimeoutA(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 2000, &answer), 0);
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_NE(::SendMessageTimeoutA(bar, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, nullptr), 0)
        << "answered" << Message();
    EXPECT_EQ(WaitForWindowOf(sondral->Id(), "#32770", 1000), nullptr) << "no box at a log-off";
    EXPECT_TRUE(FileExists(folder.Program("Sondral.cfg"))) << "the settings are written";
  }
  EXPECT_EQ(ReadBytes(wavPath), std::optional<std::vector<std::uint8_t>>(earlier));
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

// The whole process stands still for 5 s during a recording (tests/e2e/sound_e2e.sh stops it when asked through
// SONDRAL_STALL_REQUEST), as when the system gives it no time: Wine's position counts only what reached a buffer,
// and the ring does not run dry (the driver's thread stood still too), so only elapsed time shows the gap.
TEST_F(SoundCard, AProcessThatStoodStillKeepsNoRecordingWithAGap) {
  const std::string request = Environment("SONDRAL_STALL_REQUEST");
  ASSERT_FALSE(request.empty()) << "SONDRAL_STALL_REQUEST is not set: run this through tests/e2e/sound_e2e.sh";
  const std::vector<std::uint8_t> earlierWav{'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  const std::vector<std::uint8_t> earlierDat{'0', ' ', '1', '\r', '\n'};
  ASSERT_TRUE(WriteBytes(folder.Temp("Sondral.wav"), earlierWav));
  ASSERT_TRUE(WriteBytes(folder.Temp("Sondral.dat"), earlierDat));
  const HWND bar = StartSondral(0, rateIndex44100, 1 << 22);  // 95 s: the stall comes long before its end
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StartRecording(bar)) << "the recording shows its progress" << BarState(bar);
  // The script finds the process by its program folder's unique name among this prefix's processes.
  const std::string root = folder.ProgramDir().substr(0, folder.ProgramDir().rfind('\\'));
  const std::string unique = root.substr(root.rfind('\\') + 1);
  const std::string done = WindowsPath(request + ".done");
  ASSERT_TRUE(WriteBytes(WindowsPath(request), std::vector<std::uint8_t>(unique.begin(), unique.end())));
  ASSERT_TRUE(WaitUntil([&] { return FileExists(done); }, 30000)) << "the script did not answer";
  const std::vector<std::uint8_t> answer = ReadBytes(done).value_or(std::vector<std::uint8_t>{});
  ASSERT_EQ(std::string(answer.begin(), answer.end()).rfind("stopped for 5 s", 0), 0u)
      << std::string(answer.begin(), answer.end());
  const HWND box = WaitForWindowOf(sondral->Id(), "#32770", 20000);
  ASSERT_NE(box, nullptr) << "no message; the live field shows " << ControlText(bar, "Edit", 3, 49);
  const std::string text = MessageBoxText(box);
  const std::string before = "The sound input lost ";
  const std::string after = " samples; the recording was not kept.";
  ASSERT_TRUE(text.starts_with(before) && text.ends_with(after)) << text;
  const std::string count = text.substr(before.size(), text.size() - before.size() - after.size());
  ASSERT_FALSE(count.empty()) << text;
  ASSERT_EQ(count.find_first_not_of("0123456789"), std::string::npos) << text;
  // At most the 5 s it stood still and the time check's slack; at least most of them (Wine's and the sound
  // server's buffers keep a fraction of a second).
  const unsigned long lost = std::stoul(count);
  std::printf("after 5 s standing still: %s\n", text.c_str());
  EXPECT_GE(lost, 3ul * 44100ul) << text;
  EXPECT_LE(lost, 6ul * 44100ul) << text;
  ::PostMessageA(box, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return Idle(bar); }, 10000));
  EXPECT_EQ(ReadBytes(folder.Temp("Sondral.wav")), std::optional<std::vector<std::uint8_t>>(earlierWav));
  EXPECT_EQ(ReadBytes(folder.Temp("Sondral.dat")), std::optional<std::vector<std::uint8_t>>(earlierDat));
  for (const std::string& line : LogLines(folder.Program("softest.log"))) {
    EXPECT_FALSE(line.starts_with("dde [File Open")) << "handed over: " << line;
  }
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

enum class Exit { Close, LogOff };

class SoundCardExit : public SoundCard, public ::testing::WithParamInterface<Exit> {};

TEST_P(SoundCardExit, DuringTheRecordingWritesWhatItHoldsAndHandsNothingOver) {
  const HWND bar = StartSondral(0, rateIndex44100, 1 << 22);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(StartRecording(bar)) << "the recording shows its progress" << BarState(bar);
  const std::string wavPath = folder.Temp("Sondral.wav");
  if (GetParam() == Exit::Close) {
    EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
  } else {
    DWORD_PTR answer = FALSE;
    EXPECT_NE(::SendMessageTimeoutA(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 2000, &answer), 0);
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_NE(::SendMessageTimeoutA(bar, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, nullptr), 0);
    EXPECT_TRUE(FileExists(wavPath)) << "written before WM_ENDSESSION returned";
    EXPECT_EQ(WaitForWindowOf(sondral->Id(), "#32770", 0), nullptr) << "no box at a log-off";
  }
  const std::vector<std::uint8_t> wav = ReadBytes(wavPath).value_or(std::vector<std::uint8_t>{});
  ASSERT_GT(wav.size(), sizeof(WaveHeader) + 4410u * 2u);
  WaveHeader header{};
  std::memcpy(&header, wav.data(), sizeof header);
  EXPECT_EQ(header.dataSize, wav.size() - sizeof(WaveHeader));
  ExpectFeedSamples(wav, "SONDRAL_FEED_44100");
  for (const std::string& line : LogLines(folder.Program("softest.log"))) {
    EXPECT_FALSE(line.starts_with("dde [File Open")) << "handed over: " << line;
  }
  if (GetParam() == Exit::LogOff) {
    EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
  }
}

INSTANTIATE_TEST_SUITE_P(Exits, SoundCardExit, ::testing::Values(Exit::Close, Exit::LogOff),
                         [](const auto& info) { return info.param == Exit::Close ? "Close" : "LogOff"; });

// Run with PULSE_SERVER naming a socket where no server listens.
using SoundCardWithoutServer = SoundCard;

TEST_F(SoundCardWithoutServer, StartSaysSoAndLeavesTheLastFilesAlone) {
  ASSERT_EQ(::waveInGetNumDevs(), 0u) << "a sound server answers: run this through tests/e2e/sound_e2e.sh";
  const std::vector<std::uint8_t> earlier{'R', 'I', 'F', 'F', 'e', 'a', 'r', 'l', 'i', 'e', 'r'};
  ASSERT_TRUE(WriteBytes(folder.Temp("Sondral.wav"), earlier));
  const HWND bar = StartSondral(0, rateIndex44100, 65536);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return ControlText(bar, "Edit", 3, 49) == "None"; }, 10000))
      << "the live field says no device; it shows " << ControlText(bar, "Edit", 3, 49);
  ::PostMessageA(bar, WM_KEYDOWN, VK_SPACE, 0);
  const HWND box = WaitForWindowOf(sondral->Id(), "#32770", 20000);
  ASSERT_NE(box, nullptr) << "no message";
  EXPECT_EQ(MessageBoxText(box), "No sound input found.");
  ::PostMessageA(box, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return Idle(bar); }, 10000));
  EXPECT_EQ(ReadBytes(folder.Temp("Sondral.wav")), std::optional<std::vector<std::uint8_t>>(earlier));
  EXPECT_FALSE(FileExists(folder.Temp("Sondral.dat")));
  EXPECT_EQ(sondral->CloseAndWait(), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace sondral::e2e

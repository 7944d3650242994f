// The Windows build's port layer against the simulated device DLL that lies next to the test program.
#ifdef _WIN32
#include "platform/win/port_access_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "acquisition/adc.h"
#include "platform/win/dll_port_access.h"
#include "settings/paths.h"
#include "simulator/simulated_device.h"
#include "wingui/application.h"

namespace sondral {
namespace {

std::string ProgramDirectory() { return ExecutableDirectory(win::Application::ExeName()); }

TEST(PortAccessChoice, TakesTheDllNextToTheProgramAndKnowsItIsSimulated) {
  const win::ChosenPortAccess chosen = win::ChoosePortAccess(ProgramDirectory());
  ASSERT_EQ(chosen.backend, win::PortBackend::Dll);
  EXPECT_TRUE(chosen.deviceSimulated);
  const PortSet ports = PortSetFor(0x378);
  ASSERT_EQ(ProbeAdc(*chosen.access, ports), 1);
  for (std::uint32_t k = 0; k < 50; ++k) EXPECT_EQ(ReadConversion(*chosen.access, ports), sim::Code16(k) - 512);
  ASSERT_EQ(ProbeAdc(*chosen.access, ports), 1);
  std::vector<std::uint8_t> burst(300);
  ReadBurst(*chosen.access, ports, burst);
  for (std::uint32_t j = 0; j < burst.size(); ++j) EXPECT_EQ(burst[j], sim::Sample8(j));
}

TEST(PortAccessChoice, WithoutADllOnTheNtFamilyThereIsNoPortAccess) {
  // On the 95 family the choice would be the real ports, which no test may touch.
  if (::GetVersion() & 0x80000000u) GTEST_SKIP() << "95 family";
  const win::ChosenPortAccess chosen = win::ChoosePortAccess("C:\\no\\such\\directory");
  EXPECT_EQ(chosen.backend, win::PortBackend::None);
  EXPECT_FALSE(chosen.deviceSimulated);
  EXPECT_EQ(ProbeAdc(*chosen.access, PortSetFor(0x378)), 0);
}

TEST(DllPortAccess, RefusesADllWithoutThePortExports) { EXPECT_EQ(win::DllPortAccess::Load("kernel32.dll"), nullptr); }

}  // namespace
}  // namespace sondral
#endif

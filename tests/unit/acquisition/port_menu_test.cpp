/*
 * Drives BarModel's menu clicks and checks what each one changes. A port item writes five port
 * addresses into the shared ProcessValues and sets the caption and the one check mark. A
 * resolution item picks the converter source, the frequency field and the start hint. The run-menu
 * items only flip their own marks. Every test reads the effects back through the same values and
 * message recorder the bar was built on.
 */
#include <gtest/gtest.h>

#include "acquisition/port_choice.h"
#include "tests/fakes/recording_message_boxes.h"
#include "tests/fakes/source_printer.h"
#include "ui/bar_model.h"

namespace sondral {
namespace {

struct PortCase {
  MenuItem item;
  std::uint16_t base, status, control, epp, ecr;
  const char* caption;
};

// Members are built in declaration order, so values and messages exist before bar, which is
// constructed on both; moving bar above them would hand it references to objects not yet
// constructed.
class BarFixture : public ::testing::Test {
 protected:
  ProcessValues values;
  testing::RecordingMessageBoxes messages;
  BarModel bar{values, messages};
};

class PortMenu : public BarFixture, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortMenu, SetsThePortSetTheCaptionAndTheCheckMark) {
  const PortCase& c = GetParam();
  bar.ClickMenuItem(c.item);
  EXPECT_EQ(values.ports.basePort, c.base);
  EXPECT_EQ(values.ports.statusPort, c.status);
  EXPECT_EQ(values.ports.controlPort, c.control);
  EXPECT_EQ(values.ports.eppDataPort, c.epp);
  EXPECT_EQ(values.ports.ecrPort, c.ecr);
  EXPECT_EQ(bar.PortCaption(), c.caption);
  // After a click, exactly one of the three port items is checked: the one clicked.
  for (MenuItem port : {MenuItem::Port3BC, MenuItem::Port378, MenuItem::Port278}) {
    EXPECT_EQ(bar.MenuChecked(port), port == c.item);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// Each row follows base + 1, + 2, + 4 and + 0x402 for the other four ports, e.g. 0x278 + 0x402 =
// 0x67A; every caption has two spaces after Port.
INSTANTIATE_TEST_SUITE_P(Items, PortMenu,
                         ::testing::Values(PortCase{MenuItem::Port278, 0x278, 0x279, 0x27A, 0x27C, 0x67A, "Port  278"},
                                           PortCase{MenuItem::Port3BC, 0x3BC, 0x3BD, 0x3BE, 0x3C0, 0x7BE, "Port  3BC"},
                                           PortCase{MenuItem::Port378, 0x378, 0x379, 0x37A, 0x37C, 0x77A,
                                                    "Port  378"}));

// Clicking 278 first makes 378's values overwrite another port's, rather than merely match what
// the bar started with.
TEST_F(BarFixture, PortMenuBackToThreeSeventyEightAfterAnother) {
  bar.ClickMenuItem(MenuItem::Port278);
  bar.ClickMenuItem(MenuItem::Port378);
  EXPECT_EQ(values.ports.ecrPort, 0x77A);
  EXPECT_EQ(bar.PortCaption(), "Port  378");
}

TEST_F(BarFixture, ResolutionMenuEightBitShowsItsRateAndSixteenBitDividesByTheAveraging) {
  bar.SetFieldText(NumericField::Averaging, "6");
  bar.ClickMenuItem(MenuItem::Bit8);
  EXPECT_EQ(bar.ChosenSource(), Source::Converter(8, 830000));
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "830000");
  EXPECT_EQ(bar.StartHint(), "  8 - Bit  ADC ");
  EXPECT_TRUE(bar.MenuChecked(MenuItem::Bit8));
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Bit16));
  bar.ClickMenuItem(MenuItem::Bit16);
  EXPECT_EQ(bar.ChosenSource(), Source::Converter(16, 23166));
  EXPECT_EQ(bar.FieldText(NumericField::Frequency), "23166");
  EXPECT_EQ(values.samplingFrequency, 23166);
  EXPECT_EQ(bar.StartHint(), " 16 - Bit  ADC ");
}

TEST_F(BarFixture, RunMenuTestMemoryCheckAndTimeCorrectionOnlyInvertTheirMarks) {
  EXPECT_FALSE(bar.MenuChecked(MenuItem::Test));
  EXPECT_TRUE(bar.MenuChecked(MenuItem::MemoryCheck));
  EXPECT_TRUE(bar.MenuChecked(MenuItem::TimeCorrection));
  const ProcessValues before = values;
  const Source sourceBefore = bar.ChosenSource();
  for (MenuItem item : {MenuItem::Test, MenuItem::MemoryCheck, MenuItem::TimeCorrection}) {
    const bool was = bar.MenuChecked(item);
    bar.ClickMenuItem(item);
    EXPECT_EQ(bar.MenuChecked(item), !was);
    bar.ClickMenuItem(item);
    EXPECT_EQ(bar.MenuChecked(item), was);
  }
  EXPECT_EQ(values.ports.basePort, before.ports.basePort);
  EXPECT_EQ(bar.ChosenSource(), sourceBefore);
}

}  // namespace
}  // namespace sondral

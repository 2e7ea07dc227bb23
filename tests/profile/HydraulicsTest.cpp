// Full-bore capacity (Colebrook-White), the part-full table and the hydraulic status text.
#include <cmath>

#include "ProfileTestSupport.h"

using namespace profile_test;

namespace {

// Colebrook-White solved the usual way, independently of the program's explicit form: the
// friction factor by fixed-point iteration of 1/sqrt(l) = -2 log10(k/(3.71 D) + 2.51/(Re sqrt(l))),
// the velocity from Darcy-Weisbach i = l/D v^2/(2g). Water of 1.31e-6 m2/s (the viscosity the
// program's constant 3.288e-6 = 2.51 x nu stands for) and the program's g = 9.8066 m/s2 (its
// constant 19.6132 is 2g).
double ColebrookVelocity(double slopePercent, double d, double kMm) {
  // The slope comes in per cent and the roughness in millimetres, so 1 % becomes 0.01 and 1.5 mm
  // becomes 0.0015 m; the diameter must already be in metres.
  const double g = 9.8066, nu = 3.288e-6 / 2.51, i = slopePercent / 100.0, k = kMm / 1000.0;
  // A starting guess only. Re x sqrt(lambda) equals sqrt(2 g d i) x d / nu, from which lambda
  // cancels, so the first pass already lands on the solution and the guess affects no more than
  // rounding.
  double lambda = 0.02;
  for (int n = 0; n < 200; ++n) {
    const double v = std::sqrt(2.0 * g * d * i / lambda);
    const double re = v * d / nu;
    // For 1 %, 0.3 m and 1.5 mm the two terms are 0.0013477 and 0.0000452, so x is about 5.712,
    // lambda 0.03065 and the returned velocity 1.3856 m/s.
    const double x = -2.0 * std::log10(k / (3.71 * d) + 2.51 / (re * std::sqrt(lambda)));
    lambda = 1.0 / (x * x);
  }
  return std::sqrt(2.0 * g * d * i / lambda);
}

double FullFlow(double v, double d) { return d * 3.14159267 * d * 0.25 * 1000.0 * v; }

}  // namespace

// One worked example. The expected results are rounded as printed, so comparisons must allow half
// a unit of the last digit.
struct CapacityCase {
  double slope;     // per cent
  int dn;           // mm
  double k;         // mm
  double velocity;  // m/s, as printed
  double flow;      // l/s, as printed
};

TEST(HydraulicsTest, FullBoreValuesOfTheWorkedExamples) {
  const CapacityCase cases[] = {
      {1.0, 300, 1.5, 1.386, 97.94},
      {0.5, 300, 1.0, 1.035, 73.15},
  };
  for (const auto& c : cases) {
    // Only the DN is converted to metres; slope and roughness go in as per cent and millimetres,
    // the units FullBoreVelocity takes.
    const double v = CZelvarView::FullBoreVelocity(c.slope, c.dn / 1000.0, c.k);
    // Half of the third decimal, the precision of the printed velocity; the flow below is held to
    // half of its second decimal.
    EXPECT_NEAR(v, c.velocity, 0.0005) << c.dn << " " << c.slope;
    EXPECT_NEAR(FullFlow(v, c.dn / 1000.0), c.flow, 0.005) << c.dn << " " << c.slope;
  }
}

TEST(HydraulicsTest, AgreesWithAnIterativeColebrookWhiteSolution) {
  for (double slope : {0.1, 0.5, 1.0, 3.0, 10.0})
    for (int dn : {150, 250, 300, 500, 1200})
      for (double k : {0.1, 0.4, 1.0, 1.5, 3.0}) {
        const double d = dn / 1000.0;
        const double expected = ColebrookVelocity(slope, d, k);
        // Comparing the quotient with 1 makes the tolerance relative, so slow flow in small pipes
        // is checked as strictly as fast flow in large ones.
        EXPECT_NEAR(CZelvarView::FullBoreVelocity(slope, d, k) / expected, 1.0, 1e-9) << slope << " " << dn << " " << k;
      }
}

// Exact comparison with 0.0 also catches NaN, which compares unequal to everything.
TEST(HydraulicsTest, MeaninglessInputsGiveNoCapacityRatherThanNaN) {
  EXPECT_EQ(CZelvarView::FullBoreVelocity(0.0, 0.3, 1.5), 0.0);   // no slope
  EXPECT_EQ(CZelvarView::FullBoreVelocity(1.0, 0.0, 1.5), 0.0);   // no bore
  EXPECT_EQ(CZelvarView::FullBoreVelocity(1.0, -0.01, 1.5), 0.0); // walls thicker than the bore
  // Here k/(3.71 D) is about -0.0009 and outweighs the small viscous term, so the logarithm would
  // have a negative argument.
  EXPECT_EQ(CZelvarView::FullBoreVelocity(1.0, 0.3, -1.0), 0.0);  // negative roughness
  // 5 m of roughness in a 0.3 m bore makes k/(3.71 D) about 4.5; the logarithm turns positive and
  // the formula would yield a negative velocity.
  EXPECT_EQ(CZelvarView::FullBoreVelocity(1.0, 0.3, 5000.0), 0.0);  // roughness beyond the formula
  // The sign of the slope is ignored: a counter-slope gets the same capacity as an equal fall.
  EXPECT_EQ(CZelvarView::FullBoreVelocity(-1.0, 0.3, 1.5), CZelvarView::FullBoreVelocity(1.0, 0.3, 1.5));
}

// The part-full table, row by row: flow ratio Q/Qfull and relative velocity v/vfull.
const double kRatio[160] = {
    0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.010,
    0.011, 0.012, 0.013, 0.014, 0.015, 0.016, 0.017, 0.018, 0.019, 0.020,
    0.022, 0.024, 0.026, 0.028, 0.030, 0.032, 0.034, 0.036, 0.038, 0.040,
    0.045, 0.050, 0.055, 0.060, 0.065, 0.070, 0.075, 0.080, 0.085, 0.090,
    0.095, 0.100, 0.105, 0.110, 0.115, 0.120, 0.125, 0.130, 0.135, 0.140,
    0.145, 0.150, 0.155, 0.160, 0.165, 0.170, 0.175, 0.180, 0.19, 0.20,
    0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.29, 0.30,
    0.31, 0.32, 0.33, 0.34, 0.35, 0.36, 0.37, 0.38, 0.39, 0.40,
    0.41, 0.42, 0.43, 0.44, 0.45, 0.46, 0.47, 0.48, 0.49, 0.50,
    0.51, 0.52, 0.53, 0.54, 0.55, 0.56, 0.57, 0.58, 0.59, 0.60,
    0.61, 0.62, 0.63, 0.64, 0.65, 0.66, 0.67, 0.68, 0.69, 0.70,
    0.71, 0.72, 0.73, 0.74, 0.75, 0.76, 0.77, 0.78, 0.79, 0.80,
    0.805, 0.810, 0.815, 0.820, 0.825, 0.830, 0.835, 0.840, 0.845, 0.850,
    0.855, 0.860, 0.865, 0.870, 0.875, 0.880, 0.885, 0.890, 0.895, 0.900,
    0.905, 0.910, 0.915, 0.920, 0.925, 0.930, 0.935, 0.940, 0.945, 0.950,
    0.955, 0.960, 0.965, 0.970, 0.975, 0.980, 0.985, 0.990, 0.995, 1.000,
};
// Paired with kRatio by index, so both arrays must change together. The curve is not monotonic: it
// peaks at 1.08 for ratios 0.855 to 0.885 and falls back to 1.00 at full flow.
const double kVelocity[160] = {
    0.17, 0.21, 0.24, 0.26, 0.28, 0.29, 0.30, 0.32, 0.33, 0.34,
    0.35, 0.36, 0.36, 0.37, 0.38, 0.39, 0.39, 0.40, 0.41, 0.41,
    0.42, 0.43, 0.45, 0.45, 0.46, 0.47, 0.48, 0.49, 0.50, 0.50,
    0.52, 0.54, 0.55, 0.57, 0.58, 0.59, 0.60, 0.61, 0.62, 0.63,
    0.64, 0.65, 0.66, 0.67, 0.68, 0.69, 0.69, 0.70, 0.71, 0.72,
    0.72, 0.73, 0.74, 0.74, 0.75, 0.76, 0.76, 0.77, 0.78, 0.79,
    0.80, 0.81, 0.82, 0.83, 0.84, 0.85, 0.86, 0.86, 0.87, 0.88,
    0.89, 0.89, 0.90, 0.91, 0.92, 0.92, 0.93, 0.93, 0.94, 0.95,
    0.95, 0.96, 0.96, 0.97, 0.97, 0.98, 0.99, 0.99, 1.00, 1.00,
    1.00, 1.01, 1.01, 1.02, 1.02, 1.02, 1.03, 1.03, 1.03, 1.04,
    1.04, 1.04, 1.05, 1.05, 1.05, 1.05, 1.06, 1.06, 1.06, 1.06,
    1.06, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07,
    1.08, 1.08, 1.08, 1.08, 1.08, 1.08, 1.08, 1.07, 1.07, 1.07,
    1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07, 1.07,
    1.07, 1.07, 1.06, 1.06, 1.06, 1.06, 1.06, 1.05, 1.05, 1.05,
    1.05, 1.04, 1.04, 1.04, 1.03, 1.03, 1.02, 1.02, 1.01, 1.00,
};

TEST(HydraulicsTest, PartFullTablePinnedRowByRow) {
  for (int row = 0; row < 160; ++row)
    EXPECT_NEAR(CZelvarView::ComputePartFullFlow(kRatio[row]), kVelocity[row], 1e-12) << "row " << row;
}

// The midpoints show that interpolation is linear. In the worked example 50 / 97.94 is about
// 0.5105, a twentieth of the way from 0.51 (1.00) to 0.52 (1.01), hence 1.0005.
TEST(HydraulicsTest, PartFullInterpolatesBetweenRowsAndExtrapolatesAtTheEnds) {
  // Halfway between two rows.
  for (int row = 0; row + 1 < 160; ++row) {
    const double q = (kRatio[row] + kRatio[row + 1]) / 2;
    EXPECT_NEAR(CZelvarView::ComputePartFullFlow(q), (kVelocity[row] + kVelocity[row + 1]) / 2, 1e-9) << row;
  }
  // The worked example: Q = 50 l/s in a pipe of 97.94 l/s.
  EXPECT_NEAR(CZelvarView::ComputePartFullFlow(0.5105), 1.0005, 1e-9);
  // Below the first row and above the last the outermost two rows go on.
  EXPECT_NEAR(CZelvarView::ComputePartFullFlow(0.0), 0.17 - 0.04, 1e-9);
  // The last step falls from 1.01 to 1.00 over a ratio of 0.005, so one more such step gives 0.99.
  EXPECT_NEAR(CZelvarView::ComputePartFullFlow(1.005), 1.00 - 0.01, 1e-9);
}

class ReachHydraulicsTest : public ProfileTest {};

// A point holds the values of the reach that ends at it, so the first point has no reach and its
// flow and roughness are reset to zero.
TEST_F(ReachHydraulicsTest, EveryReachGetsItsCapacityAndTheFirstPointIsCleared) {
  auto& s = AddSewer("A");
  auto a = Manhole("Š1", 0.0, 100.0, 100.0, 300);
  a.actualFlow = 12.0;
  a.roughness = 1.5;
  // Rises 1 m over 100 m, which with DN 300 and k = 1.5 mm is the first worked example, 97.94 l/s.
  auto b = Manhole("Š2", 100.0, 101.0, 101.0, 300);
  b.roughness = 1.5;
  b.actualFlow = 50.0;
  auto c = Manhole("Š3", 200.0, 101.0, 101.0, 300);  // no slope: no capacity
  c.roughness = 1.5;
  c.actualFlow = 10.0;
  auto d = Manhole("Š4", 300.0, 102.0, 102.0, 300);  // hand-entered values stay
  d.roughness = 1.5;
  d.noAutoFlow = u'X';
  // This reach also slopes 1 %, so a recalculation would replace these three values with visibly
  // different ones.
  d.capacityFlow = 1.0;
  d.capacityVelocity = 2.0;
  d.actualVelocity = 3.0;
  *s.points = {a, b, c, d};
  view.ComputeHydraulics(s, 0);
  const auto& p = *s.points;
  EXPECT_EQ(p[0].actualFlow, 0.0);
  EXPECT_EQ(p[0].roughness, 0.0);
  EXPECT_NEAR(p[1].capacityVelocity, 1.386, 0.0005);
  EXPECT_NEAR(p[1].capacityFlow, 97.94, 0.005);
  EXPECT_NEAR(p[1].actualVelocity, 1.0005 * p[1].capacityVelocity, 0.0005);
  EXPECT_EQ(p[2].capacityFlow, 0.0);
  EXPECT_EQ(p[2].capacityVelocity, 0.0);
  EXPECT_EQ(p[2].actualVelocity, 0.0);
  EXPECT_FALSE(std::isnan(p[2].capacityFlow));
  EXPECT_EQ(p[3].capacityFlow, 1.0);
  EXPECT_EQ(p[3].capacityVelocity, 2.0);
  EXPECT_EQ(p[3].actualVelocity, 3.0);
}

// A roughness or DN that the formula cannot take leaves the reach not computed: 0, never NaN.
TEST_F(ReachHydraulicsTest, ARoughnessOrDnTheFormulaCannotTakeLeavesTheReachNotComputed) {
  struct Case {
    const char* what;
    int dn;
    double roughness;
  } cases[] = {{"a negative roughness", 300, -0.5}, {"a roughness of a kilometre", 300, 1e6},
               {"a negative DN", -300, 1.5},       {"an infinite roughness", 300, HUGE_VAL}};
  for (const auto& c : cases) {
    // Each case starts with an empty sewer list, so that sewer "A" is the only one.
    theApp.m_sewers.clear();
    auto& s = AddSewer("A");
    auto a = Manhole("Š1", 0.0, 100.0, 100.0, 300);
    auto b = Manhole("Š2", 100.0, 101.0, 101.0, c.dn);
    b.roughness = c.roughness;
    b.actualFlow = 10.0;
    // Nonzero beforehand, so the zeros expected below prove that stale results are overwritten and
    // not merely left alone.
    b.capacityFlow = b.capacityVelocity = b.actualVelocity = 7.0;
    *s.points = {a, b};
    view.ComputeHydraulics(s, 0);
    const auto& p = (*s.points)[1];
    EXPECT_EQ(p.capacityFlow, 0.0) << c.what;
    EXPECT_EQ(p.capacityVelocity, 0.0) << c.what;
    EXPECT_EQ(p.actualVelocity, 0.0) << c.what;
  }
}

// 200 l/s exceeds the roughly 98 l/s this pipe carries, so the part-full table does not apply.
TEST_F(ReachHydraulicsTest, FlowAtOrAboveCapacityHasNoPartFullVelocity) {
  auto& s = AddSewer("A");
  auto a = Manhole("Š1", 0.0, 100.0, 100.0, 300);
  auto b = Manhole("Š2", 100.0, 101.0, 101.0, 300);
  b.roughness = 1.5;
  b.actualFlow = 200.0;
  *s.points = {a, b};
  view.ComputeHydraulics(s, 0);
  // A positive capacity tells this case apart from a reach that could not be computed, where the
  // actual velocity is zero as well.
  EXPECT_GT((*s.points)[1].capacityFlow, 0.0);
  EXPECT_EQ((*s.points)[1].actualVelocity, 0.0);
}

// The third argument of Manhole is the outflow level and the fourth the inflow level, so Š7 takes
// water in at 100.5 and lets it out at 101.0. A single manhole gets the singular wording.
TEST_F(ReachHydraulicsTest, StatusTextNamesAManholeWhoseInflowIsBelowItsOutflow) {
  auto& s = AddSewer("A");
  *s.points = {Manhole("Š1", 0.0, 100.0), Manhole("Š7", 50.0, 101.0, 100.5), Manhole("Š3", 100.0, 102.0)};
  view.ShowSewerWarnings();
  ASSERT_EQ(frame.status.size(), 1u);
  EXPECT_TRUE(frame.status[0].warning);
  EXPECT_EQ(frame.status[0].text, " VAROVÁNÍ : Na šachtě Š7 je vtok níž než odtok. ");
}

// The order is counter-slope, inflows below outflows, then missing outflows. With several manholes
// the wording is plural, and each name is followed by a comma and a space, the last one included.
TEST_F(ReachHydraulicsTest, StatusTextListsEveryWarningInItsOrder) {
  auto& s = AddSewer("A");
  auto a = Manhole("A1", 0.0, 101.0, 101.0, 300);
  // The inflow of 0 counts as not entered: A2 is missing from the list of low inflows although 0
  // is below 100.
  auto b = Manhole("A2", 100.0, 100.0, 0, 300);  // counter-slope
  b.roughness = 1.5;
  // Without an outflow level there is nothing to compare the inflow with, so A3 appears only in
  // the last list.
  auto c = Manhole("A3", 150.0, 0.0, 100.5, 300);  // outflow missing
  auto d = Manhole("A4", 200.0, 103.0, 102.0, 300);
  auto e = Manhole("A5", 300.0, 104.0, 103.5, 300);
  *s.points = {a, b, c, d, e};
  view.ShowSewerWarnings();
  ASSERT_EQ(frame.status.size(), 1u);
  EXPECT_EQ(frame.status[0].text,
            " VAROVÁNÍ : Úsek stoky je v protispádu. Na těchto šachtách je vtok níž než odtok: A4, A5, "
            "Na těchto šachtách není zadaný odtok: A3, ");
}

// The status is set even when there is nothing to report, with the warning flag off.
TEST_F(ReachHydraulicsTest, NothingWrongShowsReady) {
  auto& s = AddSewer("A");
  *s.points = {Manhole("Š1", 0.0, 100.0), Manhole("Š2", 50.0, 101.0)};
  view.ShowSewerWarnings();
  ASSERT_EQ(frame.status.size(), 1u);
  EXPECT_FALSE(frame.status[0].warning);
  EXPECT_EQ(frame.status[0].text, "Připraven");
}

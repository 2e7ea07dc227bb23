// Every list of a sewer filled with generated records (ModelFixtures.h, FillEveryList).
#include <random>

#include "support/ModelFixtures.h"

namespace fixtures {

namespace {

// Every value comes from one generator in call order, so a seed fixes the filling only as long as
// that order stays. An added, removed or moved draw changes all values drawn after it.
class Values {
 public:
  explicit Values(unsigned seed) : random_(seed) {}

  // Gives 0 to n - 1, so n must be positive. The plain remainder keeps the sequence the same with
  // every standard library, which the standard distributions do not promise.
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  // A real of three decimals, as the file writes it.
  double Real() { return static_cast<double>(Below(2000001) - 1000000) / 1000.0; }
  // Real() covers -1000.000 to 1000.000 and gives exactly 0 when its draw is 1000000; that one
  // case becomes 1.5 here.
  double NonZeroReal() {
    const double v = Real();
    return v != 0.0 ? v : 1.5;
  }
  // Covers the whole 32-bit range, negative numbers included, so kinds, types and diameters filled
  // from it need not be values the program knows.
  int32_t Int() { return static_cast<int32_t>(random_()); }
  // Any 16-bit unit can come out, including 0 and half of a surrogate pair.
  char16_t Char() { return static_cast<char16_t>(random_() & 0xFFFF); }
  // A text of up to the field's length (sometimes exactly that long).
  template <std::size_t N>
  void Text(char16_t (&field)[N]) {
    // Leaving out the semicolon and line breaks is what keeps the promise made for FillEveryList;
    // the accented letters make the texts more than plain ASCII.
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,-+=/*\"'()ěščřžýáíéúůňťďĚŠČŘŽÝÁÍÉÚŮ";
    // The -1 drops the literal's closing zero, which would otherwise be drawn as a letter and cut
    // a text short.
    const std::size_t letters = sizeof kLetters / sizeof kLetters[0] - 1;
    // With N = 8, one draw in four gives length 7 and the others 0 to 7, so a closing zero always
    // fits.
    const std::size_t length = Below(4) == 0 ? N - 1 : static_cast<std::size_t>(Below(static_cast<int>(N)));
    // The whole tail is zeroed, not just one terminator, so nothing from an earlier text stays in
    // the field.
    for (std::size_t i = 0; i < N; ++i) field[i] = i < length ? kLetters[Below(static_cast<int>(letters))] : 0;
  }
  template <std::size_t N>
  void Reals(double (&field)[N]) {
    for (double& v : field) v = Real();
  }

 private:
  std::mt19937 random_;
};

// Stations are drawn independently, so route points are neither sorted nor kept within the sewer's
// length.
SKLADBA_TRASA GeneratedRoutePoint(Values& v) {
  auto r = ZeroRecord<SKLADBA_TRASA>();
  r.station = v.Real(); r.terrain = v.Real(); r.htu = v.Real(); r.ut = v.Real();
  r.htuMark = v.Char(); r.utMark = v.Char();
  r.y = v.Real(); r.x = v.Real(); r.z = v.Real();
  return r;
}

// The scheme column, row and cell are not assigned and keep the zeros of ZeroRecord.
SKLADBA_SACHTA GeneratedObject(Values& v) {
  auto p = ZeroRecord<SKLADBA_SACHTA>();
  p.kind = v.Int(); v.Text(p.name); p.station = v.Real(); p.type = v.Int();
  p.outflowLevel = v.Real(); p.inflowLevel = v.Real(); p.diameter = v.Int(); p.cover = v.Char();
  v.Text(p.coverLevel); p.elevationLine = v.Char(); v.Text(p.angle); p.sumpDepth = v.Int();
  p.beddingThickness = v.Real(); v.Text(p.bedding); v.Text(p.text); p.beddingNote = v.Char(); p.dn = v.Int();
  v.Text(p.material); p.profileNote = v.Char(); p.slopeNote = v.Char(); p.tankTableMark = v.Char();
  p.tankType = v.Int(); p.generateRoof = v.Int(); p.inletExtension = v.Int();
  // The reals are drawn in the order of this list, so rearranging it changes which field gets
  // which value for a seed.
  for (double* d : {&p.tankA, &p.tankB, &p.tankC, &p.tankD, &p.tankE, &p.tankF, &p.tankG, &p.tankH, &p.tankI,
                    &p.tankWidth, &p.tankJ, &p.tankK, &p.capacityFlow, &p.capacityVelocity, &p.actualFlow,
                    &p.actualVelocity, &p.roughness, &p.connectionInflowLevel, &p.directionAngle, &p.y, &p.x, &p.z})
    *d = v.Real();
  p.noAutoFlow = v.Char(); p.flowNote = v.Char(); p.connectionSwitch = v.Char();
  p.dimensionPosition = v.Int(); p.inflowHeight = v.Int(); p.connectionType = v.Int(); p.connectionDn = v.Int();
  p.symbol = v.Int(); v.Text(p.symbolText); p.pipeWall = v.Int();
  return p;
}

SKLADBA_SOUBEH GeneratedRun(Values& v) {
  auto run = ZeroRecord<SKLADBA_SOUBEH>();
  v.Text(run.name); run.tableMark = v.Char(); run.show = v.Char();
  // One run in four is filled to the last vertex; the others get 0 to kMaxVertices - 1, so empty
  // runs occur too.
  const int n = v.Below(4) == 0 ? SKLADBA_SOUBEH::kMaxVertices : v.Below(SKLADBA_SOUBEH::kMaxVertices);
  for (int k = 0; k < n; ++k) {
    SKLADBA_SOUBEH_VRCHOL& row = run.vertices[k];
    // The level is never zero here, which tells a filled vertex from the zeroed ones after it.
    row.station = v.Real(); row.level = v.NonZeroReal(); row.markPosition = v.Int(); row.dn = v.Int();
    v.Reals(row.extra);
  }
  return run;
}

// Serves the cadastral areas, the parcels and the surfaces, which share this record type.
SKLADBA_KATASTR GeneratedStretch(Values& v) {
  auto r = ZeroRecord<SKLADBA_KATASTR>();
  r.station = v.Real(); v.Text(r.text); r.tableMark = v.Char(); v.Reals(r.reserve);
  return r;
}

SKLADBA_KRIZENI GeneratedCrossing(Values& v) {
  auto r = ZeroRecord<SKLADBA_KRIZENI>();
  r.station = v.Real(); v.Text(r.level); v.Text(r.text); r.tableMark = v.Char(); r.noVerticalDims = v.Char();
  r.dn = v.Int(); r.height = v.Int(); r.markPosition = v.Int(); r.shape = v.Int();
  r.y = v.Real(); r.x = v.Real(); r.z = v.Real(); r.protectionZone = v.Int();
  return r;
}

SKLADBA_CHRANICKA GeneratedSleeve(Values& v) {
  auto r = ZeroRecord<SKLADBA_CHRANICKA>();
  r.station = v.Real(); r.dn = v.Int(); r.length = v.Real(); v.Text(r.text); r.kind = v.Char();
  r.tableMark = v.Char(); v.Reals(r.reserve);
  return r;
}

SKLADBA_KOTA_V GeneratedHdim(Values& v) {
  auto r = ZeroRecord<SKLADBA_KOTA_V>();
  r.stationFrom = v.Real(); r.stationTo = v.Real(); r.verticalPosition = v.Int(); v.Text(r.text);
  r.tableMark = v.Char(); r.font = v.Char(); v.Reals(r.reserve);
  return r;
}

SKLADBA_POPIS GeneratedLabel(Values& v) {
  auto r = ZeroRecord<SKLADBA_POPIS>();
  r.station = v.Real(); v.Text(r.level); v.Text(r.text); r.tableMark = v.Char(); r.markPosition = v.Int();
  v.Reals(r.reserve);
  return r;
}

SKLADBA_ZP_POVRCH GeneratedReinstatement(Values& v) {
  auto r = ZeroRecord<SKLADBA_ZP_POVRCH>();
  r.stationFrom = v.Real(); r.stationTo = v.Real(); r.thicknessStart = v.Real(); r.thicknessEnd = v.Real();
  r.startLine = v.Int(); v.Text(r.text); r.tableMark = v.Char(); r.hatch = v.Int(); r.hatchAngle = v.Real();
  r.hatchDensity = v.Real(); v.Reals(r.reserve);
  return r;
}

SKLADBA_KOTA_S GeneratedVdim(Values& v) {
  auto r = ZeroRecord<SKLADBA_KOTA_S>();
  r.station = v.Real(); r.upperLevel = v.Real(); r.lowerLevel = v.Real(); v.Text(r.text); r.tableMark = v.Char();
  r.font = v.Char(); v.Reals(r.reserve); r.type = v.Int();
  return r;
}

SKLADBA_ZALOHA GeneratedReserve(Values& v) {
  auto r = ZeroRecord<SKLADBA_ZALOHA>();
  r.value0 = v.Real(); r.value1 = v.Real(); v.Text(r.text1); v.Reals(r.values);
  for (int32_t& i : r.ints) i = v.Int();
  v.Text(r.text2);
  return r;
}

// Appends one to three records and keeps those already in the list, so no list is empty
// afterwards.
template <class T>
void Fill(Values& v, CArray<T>& list, T (*make)(Values&)) {
  const int n = 1 + v.Below(3);
  for (int i = 0; i < n; ++i) list.push_back(make(v));
}

}  // namespace

// One Values runs through all sewers, so the contents of a later sewer depend on everything drawn
// for the earlier ones. The list pointers are dereferenced unchecked and must all be set. Since
// new points go behind the existing ones, links to parent points by index still hold.
void FillEveryList(SewerArray& sewers, unsigned seed) {
  Values v(seed);
  for (SKLADBA_STOKY_SCHEMA& s : sewers) {
    Fill(v, *s.route, GeneratedRoutePoint);
    Fill(v, *s.points, GeneratedObject);
    Fill(v, *s.parallels, GeneratedRun);
    Fill(v, *s.cadastres, GeneratedStretch);
    Fill(v, *s.parcels, GeneratedStretch);
    Fill(v, *s.surfaces, GeneratedStretch);
    Fill(v, *s.crossings, GeneratedCrossing);
    Fill(v, *s.sleeves, GeneratedSleeve);
    Fill(v, *s.hdims, GeneratedHdim);
    Fill(v, *s.labels, GeneratedLabel);
    Fill(v, *s.reinstatements, GeneratedReinstatement);
    Fill(v, *s.vdims, GeneratedVdim);
    Fill(v, *s.reserveA, GeneratedReserve);
    Fill(v, *s.reserveB, GeneratedReserve);
  }
}

}  // namespace fixtures

// The network model in memory: the sewer record with its fourteen owned lists.
//
// A sewer record is a value: copying it copies the references to its lists, not the lists, so
// a copy shares the lists with the record it was taken from. The whole program works that way:
// copy the selected sewer out, edit its lists through the copy and its own fields in the copy,
// write the copy back at its index. Only CZelvarDoc::CopySewer and CZelvarDoc::CopyModel make
// independent copies.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "app/Records.h"

template <class T>
using CArray = std::vector<T>;

// A shared reference to a list of records.
template <class T>
using ListRef = std::shared_ptr<CArray<T>>;

// Where the scheme's last layout put one object of a sewer: its cell and its square in pixels
// (the four scheme fields of the object record).
struct SchemePlace {
  int32_t column = 0;
  int32_t row = 0;
  RECT rect;
};
static_assert(sizeof(SchemePlace) == 24);

// The places of a sewer's objects, one for each object in the list's order. A layout keeps them
// beside the object records instead of writing a few bytes into each of thousands of large
// records; a save writes them into the records. Never changed in place: a layout puts a new one.
using SchemePlaces = std::shared_ptr<const std::vector<SchemePlace>>;

struct SKLADBA_STOKY_SCHEMA : SKLADBA_STOKY_SCHEMA_64 {
  // The fourteen lists in their fixed order (the order of the file and of every deep copy).
  ListRef<SKLADBA_TRASA> route;              // 1 route points
  ListRef<SKLADBA_SACHTA> points;            // 2 manholes, tanks, house connections
  ListRef<SKLADBA_SOUBEH> parallels;         // 3 parallel runs
  ListRef<SKLADBA_KATASTR> cadastres;        // 4 cadastral areas
  ListRef<SKLADBA_KATASTR> parcels;          // 5 parcel numbers
  ListRef<SKLADBA_KATASTR> surfaces;         // 6 surface kinds
  ListRef<SKLADBA_KRIZENI> crossings;        // 7 crossings
  ListRef<SKLADBA_CHRANICKA> sleeves;        // 8 protective sleeves
  ListRef<SKLADBA_KOTA_V> hdims;             // 9 horizontal dimensions
  ListRef<SKLADBA_POPIS> labels;             // 10 labels and elevation marks
  ListRef<SKLADBA_ZP_POVRCH> reinstatements; // 11 surface reinstatement
  ListRef<SKLADBA_KOTA_S> vdims;             // 12 vertical dimensions
  ListRef<SKLADBA_ZALOHA> reserveA;          // 13 reserve
  ListRef<SKLADBA_ZALOHA> reserveB;          // 14 reserve

  // The places of the objects from the last layout (run-time only; shared by copies of the
  // record). They count while the sewer has as many objects as places: an object inserted or
  // removed since leaves the records' own fields in force until the next layout.
  SchemePlaces schemePlaces;

  // All stored fields zero, no lists.
  SKLADBA_STOKY_SCHEMA() { std::memset(static_cast<SKLADBA_STOKY_SCHEMA_64*>(this), 0, sizeof(SKLADBA_STOKY_SCHEMA_64)); }

  SKLADBA_STOKY_SCHEMA_64& image() { return *this; }
  const SKLADBA_STOKY_SCHEMA_64& image() const { return *this; }
  // The stored image: the record's fields with the list references zero.
  SKLADBA_STOKY_SCHEMA_64 StoredImage() const {
    SKLADBA_STOKY_SCHEMA_64 out = image();
    std::memset(out.listSlots, 0, sizeof out.listSlots);
    return out;
  }

  bool HasLists() const { return route != nullptr; }

  // Calls f(list) for each of the fourteen lists in their fixed order.
  template <class F>
  void ForEachList(F&& f) {
    f(route); f(points); f(parallels); f(cadastres); f(parcels); f(surfaces); f(crossings);
    f(sleeves); f(hdims); f(labels); f(reinstatements); f(vdims); f(reserveA); f(reserveB);
  }
  template <class F>
  void ForEachList(F&& f) const {
    f(route); f(points); f(parallels); f(cadastres); f(parcels); f(surfaces); f(crossings);
    f(sleeves); f(hdims); f(labels); f(reinstatements); f(vdims); f(reserveA); f(reserveB);
  }
};

using SewerArray = CArray<SKLADBA_STOKY_SCHEMA>;

// The places of the last layout, when they still belong to the sewer's objects; null otherwise.
inline const std::vector<SchemePlace>* CurrentSchemePlaces(const SKLADBA_STOKY_SCHEMA& sewer) {
  const std::vector<SchemePlace>* places = sewer.schemePlaces.get();
  return places && sewer.points && places->size() == sewer.points->size() ? places : nullptr;
}
// The place of object k of a sewer (k < the number of objects): the last layout's, or the
// record's own fields.
SchemePlace SchemePlaceOf(const SKLADBA_STOKY_SCHEMA& sewer, std::size_t k);
// The place as the object record stores it, and the place written into a record.
SchemePlace StoredSchemePlace(const SKLADBA_SACHTA& object);
void PutSchemePlace(SKLADBA_SACHTA& object, const SchemePlace& place);
// Writes the places of the last layout into the object records and lets them go, so that the
// records' own fields are in force (before one of them is changed by hand).
void SettleSchemePlaces(SKLADBA_STOKY_SCHEMA& sewer);

// Copies the fields that place a sewer in the network and in the scheme: parent sewer and point,
// selection, name, scheme cell and box, join side, the 3D flag. The drawing block, the heading,
// the reserve blocks and the lists are left as they are.
void CopyNetworkFields(SKLADBA_STOKY_SCHEMA_64& d, const SKLADBA_STOKY_SCHEMA_64& s);

// One sewer sharing a manhole: a point of a sewer (run-time only).
struct SKLADBA_ZAVISLOST {
  int32_t point;
  int32_t sewer;
};

// One step of the walk towards the outlet (run-time only).
struct SKLADBA_ZDP {
  int32_t sewer;
  double station;
  double level;
};

// Station of a record for the sorts and searches (the start station of a stretch).
inline double StationOf(const SKLADBA_TRASA& r) { return r.station; }
inline double StationOf(const SKLADBA_SACHTA& r) { return r.station; }
inline double StationOf(const SKLADBA_KATASTR& r) { return r.station; }
inline double StationOf(const SKLADBA_KRIZENI& r) { return r.station; }
inline double StationOf(const SKLADBA_CHRANICKA& r) { return r.station; }
inline double StationOf(const SKLADBA_KOTA_V& r) { return r.stationFrom; }
inline double StationOf(const SKLADBA_POPIS& r) { return r.station; }
inline double StationOf(const SKLADBA_ZP_POVRCH& r) { return r.stationFrom; }
inline double StationOf(const SKLADBA_KOTA_S& r) { return r.station; }
inline double StationOf(const SKLADBA_ZALOHA& r) { return r.value0; }

// Heap sort by ascending station, in place (not stable: records with equal stations end in the
// order the heap gives; two records with equal stations are exchanged). Positions count from 1
// inside the heap.
template <class T>
void HeapSortByStation(CArray<T>& list) {
  const long count = static_cast<long>(list.size());
  if (count < 1) return;
  auto at = [&](long k) -> T& { return list[static_cast<std::size_t>(k - 1)]; };
  auto siftDown = [&](long k, long n) {
    T v = at(k);
    while (k <= n / 2) {
      long j = 2 * k;
      if (j < n && StationOf(at(j + 1)) > StationOf(at(j))) ++j;
      if (StationOf(v) >= StationOf(at(j))) break;
      at(k) = at(j);
      k = j;
    }
    at(k) = v;
  };
  long n = count;
  for (long k = n / 2; k >= 1; --k) siftDown(k, n);
  while (n >= 2) {
    std::swap(at(1), at(n));
    --n;
    siftDown(1, n);
  }
}

// Binary search of a list sorted by station for a record whose station equals the given one
// exactly (no tolerance); its index or -1.
template <class T>
int FindIndexByStation(const CArray<T>& list, double station) {
  long low = 0, high = static_cast<long>(list.size()) - 1;
  while (low <= high) {
    const long middle = (low + high) / 2;
    const double s = StationOf(list[static_cast<std::size_t>(middle)]);
    if (s == station) return static_cast<int>(middle);
    if (station > s) low = middle + 1;
    else high = middle - 1;
  }
  return -1;
}

// Linear search of a list sorted by station for a record other than `exceptRow` whose station
// equals the given one exactly; the scan stops at the first greater station. Its index or -1.
template <class T>
int FindRowByStation(const CArray<T>& list, double station, int exceptRow = -1) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const double s = StationOf(list[i]);
    if (s > station) break;
    if (s == station && static_cast<int>(i) != exceptRow) return static_cast<int>(i);
  }
  return -1;
}

// The place of a new record in a list sorted by station, scanning from the start: the first
// record with exactly this station (`equal` set: the add asks whether to replace it), else the
// first record with a greater station (insert before it), else the end of the list.
template <class T>
int FindStationPlace(const CArray<T>& list, double station, bool& equal) {
  equal = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const double s = StationOf(list[i]);
    if (s == station) {
      equal = true;
      return static_cast<int>(i);
    }
    if (s > station) return static_cast<int>(i);
  }
  return static_cast<int>(list.size());
}

// The place of a new record that may share its station: before the first record whose station
// is strictly greater, else the end (so it comes after the records of the same station).
template <class T>
int FindPlaceAfterStation(const CArray<T>& list, double station) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (StationOf(list[i]) > station) return static_cast<int>(i);
  return static_cast<int>(list.size());
}

// Bubble sort by ascending start station, in place and stable: a record moves only past a
// greater start, so stretches with equal starts keep their order.
template <class T>
void StableSortByStation(CArray<T>& list) {
  for (std::size_t pass = 1; pass < list.size(); ++pass) {
    bool moved = false;
    for (std::size_t i = 0; i + pass < list.size(); ++i) {
      if (StationOf(list[i]) > StationOf(list[i + 1])) {
        std::swap(list[i], list[i + 1]);
        moved = true;
      }
    }
    if (!moved) break;
  }
}

// The sorts and searches of the lists.
// 744-byte station records: cadastral areas, parcels, surfaces, vertical dimensions, reserve.
void SortStationRecords744(CArray<SKLADBA_KATASTR>& list);
void SortStationRecords744(CArray<SKLADBA_KOTA_S>& list);
void SortStationRecords744(CArray<SKLADBA_ZALOHA>& list);
void SortRoutePoints(CArray<SKLADBA_TRASA>& list);
void SortManholes(CArray<SKLADBA_SACHTA>& list);
int FindManholeIndexByStation(const SKLADBA_STOKY_SCHEMA& sewer, double station);
int FindRoutePointIndexByStation(const SKLADBA_STOKY_SCHEMA& sewer, double station);

// The annotation lists kept in station order: crossings, sleeves, labels (heap sort, like the
// lists above).
void SortByStation(CArray<SKLADBA_KRIZENI>& list);
void SortByStation(CArray<SKLADBA_CHRANICKA>& list);
void SortByStation(CArray<SKLADBA_POPIS>& list);
void SortByStation(CArray<SKLADBA_KATASTR>& list);
void SortByStation(CArray<SKLADBA_KOTA_S>& list);
// Surface reinstatement: stable, by the start station.
void SortByStartStation(CArray<SKLADBA_ZP_POVRCH>& list);

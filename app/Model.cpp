#include "app/Model.h"

#include <cstring>

void CopyNetworkFields(SKLADBA_STOKY_SCHEMA_64& d, const SKLADBA_STOKY_SCHEMA_64& s) {
  d.parentSewer = s.parentSewer;
  d.parentPoint = s.parentPoint;
  d.selectedPoint = s.selectedPoint;
  d.selected = s.selected;
  std::memcpy(d.name, s.name, sizeof d.name);
  d.schemeColumn = s.schemeColumn;
  d.schemeRow = s.schemeRow;
  std::memcpy(d.schemeBox, s.schemeBox, sizeof d.schemeBox);
  d.joinSide = s.joinSide;
  d.exclude3d = s.exclude3d;
}

SchemePlace StoredSchemePlace(const SKLADBA_SACHTA& o) {
  return SchemePlace{o.schemeColumn, o.schemeRow, RECT{o.schemeCell[0], o.schemeCell[1], o.schemeCell[2], o.schemeCell[3]}};
}

void PutSchemePlace(SKLADBA_SACHTA& o, const SchemePlace& place) {
  o.schemeColumn = place.column;
  o.schemeRow = place.row;
  o.schemeCell[0] = place.rect.left;
  o.schemeCell[1] = place.rect.top;
  o.schemeCell[2] = place.rect.right;
  o.schemeCell[3] = place.rect.bottom;
}

SchemePlace SchemePlaceOf(const SKLADBA_STOKY_SCHEMA& sewer, std::size_t k) {
  if (const std::vector<SchemePlace>* places = CurrentSchemePlaces(sewer)) return (*places)[k];
  return StoredSchemePlace((*sewer.points)[k]);
}

void SettleSchemePlaces(SKLADBA_STOKY_SCHEMA& sewer) {
  if (const std::vector<SchemePlace>* places = CurrentSchemePlaces(sewer))
    for (std::size_t k = 0; k < places->size(); ++k) PutSchemePlace((*sewer.points)[k], (*places)[k]);
  sewer.schemePlaces.reset();
}

void SortStationRecords744(CArray<SKLADBA_KATASTR>& list) { HeapSortByStation(list); }
void SortStationRecords744(CArray<SKLADBA_KOTA_S>& list) { HeapSortByStation(list); }
void SortStationRecords744(CArray<SKLADBA_ZALOHA>& list) { HeapSortByStation(list); }
void SortRoutePoints(CArray<SKLADBA_TRASA>& list) { HeapSortByStation(list); }
void SortManholes(CArray<SKLADBA_SACHTA>& list) { HeapSortByStation(list); }

int FindManholeIndexByStation(const SKLADBA_STOKY_SCHEMA& sewer, double station) {
  return sewer.points ? FindIndexByStation(*sewer.points, station) : -1;
}

int FindRoutePointIndexByStation(const SKLADBA_STOKY_SCHEMA& sewer, double station) {
  return sewer.route ? FindIndexByStation(*sewer.route, station) : -1;
}

void SortByStation(CArray<SKLADBA_KRIZENI>& list) { HeapSortByStation(list); }
void SortByStation(CArray<SKLADBA_CHRANICKA>& list) { HeapSortByStation(list); }
void SortByStation(CArray<SKLADBA_POPIS>& list) { HeapSortByStation(list); }
void SortByStation(CArray<SKLADBA_KATASTR>& list) { HeapSortByStation(list); }
void SortByStation(CArray<SKLADBA_KOTA_S>& list) { HeapSortByStation(list); }
void SortByStartStation(CArray<SKLADBA_ZP_POVRCH>& list) { StableSortByStation(list); }

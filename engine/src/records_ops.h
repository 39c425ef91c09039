// The operations on the user's records behind the record exports. Each
// returns nullptr on success or a static error text.
#pragma once

#include <cstdint>
#include <string>

#include "records.h"
#include "store_port.h"

namespace qx {

struct RecordFields {
    std::string name;
    std::string formula;
    std::string description;
    bool keepDescription = false;  // an update without a description keeps the old one
    int decimalPlaces = 0;
    int kind = 0;
    int angleUnit = 0;
    int displayFormat = 0;
};

// The kind a new record takes: the given one, else 2 for a name with
// balanced argument brackets, else 0.
int decideKind(const std::string& name, int givenKind);

// Creates and files a record (notice code 1); nullptr when refused.
FormulaRecord* createRecord(const RecordFields& fields);

const char* addOrUpdateRecord(const RecordFields& fields);
const char* updateRecord(const RecordFields& fields);
const char* renameRecord(const std::string& oldName, const std::string& newName);
const char* removeRecord(const std::string& name);
const char* saveRecordsAs(bool clearAll, const std::string& file);
// Opening or saving the store over the open history would let the history's
// save at its end overwrite the formulas, or the other way round.
bool namesTheHistory(const std::string& file);
void destroyAllRecords();

// Takes the store file's lock and hands it to the store; false when another
// engine holds it. A file not there yet is locked when it is created.
bool lockStore(const std::string& file);
void unlockStore();

// Loads the store file through the store port, then links and recomputes
// what was read, also after an error. refused: the file was not taken as a
// store (or could not be read) and nothing was loaded.
const char* loadRecordStore(bool& refused);

// The rules a new name must pass: the name rules, and a bare name that no
// other record, built-in or conversion table has. A message, or nullptr.
const char* newNameError(const std::string& name, const FormulaRecord* except);

StoredRecord toStored(const FormulaRecord& record);

}  // namespace qx

// Test support for the cheque run: the payables installation with the
// ledger's bank items, suppliers with or without a bank account, queued
// cheques and the payment rows that share their sync ids, written straight
// into the tables.
#pragma once

#include <string>
#include <utility>

#include "payable_fixture.h"

namespace torq::payables::testing {

struct Queued {
    std::string company = kCompany;
    std::string supplier = kSupplier;
    const char* amount = "100.00";
    std::string currency = "CAN";
    long long syncId = 0;
    std::string number;
    std::string printed;
    bool held = false;
    Date date = Date::fromYmd(2024, 1, 15);
    std::string payee = "ACME SUPPLY";
    std::string stub = "INV 1001";
    std::string memo;
    std::string batch;

    Queued& forCompany(std::string v) {
        company = std::move(v);
        return *this;
    }
    Queued& by(std::string v) {
        supplier = std::move(v);
        return *this;
    }
    Queued& of(const char* v) {
        amount = std::move(v);
        return *this;
    }
    Queued& in(std::string v) {
        currency = std::move(v);
        return *this;
    }
    Queued& sync(long long v) {
        syncId = std::move(v);
        return *this;
    }
    Queued& numbered(std::string v) {
        number = std::move(v);
        return *this;
    }
    Queued& printedAs(std::string v) {
        printed = std::move(v);
        return *this;
    }
    Queued& heldBack(bool v) {
        held = std::move(v);
        return *this;
    }
    Queued& dated(Date v) {
        date = std::move(v);
        return *this;
    }
    Queued& payTo(std::string v) {
        payee = std::move(v);
        return *this;
    }
    Queued& withStub(std::string v) {
        stub = std::move(v);
        return *this;
    }
    Queued& withMemo(std::string v) {
        memo = std::move(v);
        return *this;
    }
    Queued& inBatch(std::string v) {
        batch = std::move(v);
        return *this;
    }
};

// The payables catalogue with the ledger's tables.
std::shared_ptr<db::Catalogue> chequeRunCatalogue();

class ChequeRunTest : public PayableTest {
  protected:
    std::shared_ptr<db::Catalogue> makeCatalogue() const override;

    void addSupplier(const std::string& code, const std::string& name,
                     const std::string& email = {}, const std::string& account = {},
                     const std::string& company = kCompany);
    void setBankAccount(const std::string& code, const std::string& account);
    // Appends a queue row; returns its record number.
    long long queue(const Queued& row);
    // A payment of `syncId`: its pa004 row, an application per document in
    // pa005, a "PAY" line in pa001 and another in pa002, all without a number.
    void payment(const std::string& supplier, long long syncId, const char* amount,
                 const std::string& company = kCompany, int applications = 1);
    // The numbers of the queue, in stored order (trimmed).
    std::vector<std::string> numbers();
    void setOriginator(const std::string& id, int number, const std::string& company = kCompany);
    // The bytes of a file written by the run ("" when there is none).
    static std::string read(const std::string& path);
};

}  // namespace torq::payables::testing

// libpq and the libraries it needs (TLS, Kerberos, LDAP: some twenty) cost every process that links it
// about 30 ms of loading and relocating before main, twice what the rest of a test program costs to
// start; a station on the local store never calls it. The engine's calls of libpq land here instead and
// the library is loaded when the first of them is made. This file is compiled with its symbols hidden,
// so these definitions serve the engine alone and a program that links libpq itself calls libpq.
#include <dlfcn.h>
#include <libpq-fe.h>
#include <stdexcept>
#include <string>

namespace {

void* libpqSymbol(const char* name)
{
    static void* const library = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        throw std::runtime_error(std::string("No se puede usar el servidor: falta la biblioteca libpq (")
            + (why ? why : "libpq.so.5") + ")");
    }
    void* symbol = ::dlsym(library, name);
    if (!symbol)
        throw std::runtime_error(std::string("La biblioteca libpq instalada no tiene ") + name);
    return symbol;
}

} // namespace

// The first call of each function looks it up; `params` and `args` are its parameters and the names
// they are passed on as. A definition that differs from libpq's own declaration does not compile.
#define VLM_LIBPQ_CALL(result, name, params, args)                                                                     \
    extern "C" result name params                                                                                      \
    {                                                                                                                  \
        static const auto real = reinterpret_cast<decltype(&name)>(libpqSymbol(#name));                                \
        return real args;                                                                                              \
    }

VLM_LIBPQ_CALL(PGconn*, PQconnectdb, (const char* conninfo), (conninfo))
VLM_LIBPQ_CALL(void, PQfinish, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(PQconninfoOption*, PQconninfoParse, (const char* conninfo, char** errmsg), (conninfo, errmsg))
VLM_LIBPQ_CALL(void, PQconninfoFree, (PQconninfoOption * options), (options))
VLM_LIBPQ_CALL(ConnStatusType, PQstatus, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(PGTransactionStatusType, PQtransactionStatus, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(char*, PQerrorMessage, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(int, PQconnectionNeedsPassword, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(int, PQconnectionUsedPassword, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(int, PQsocket, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(int, PQconsumeInput, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(char*, PQhost, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(char*, PQport, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(char*, PQdb, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(int, PQserverVersion, (const PGconn* conn), (conn))
VLM_LIBPQ_CALL(PGresult*, PQexec, (PGconn * conn, const char* query), (conn, query))
VLM_LIBPQ_CALL(PGresult*, PQprepare,
    (PGconn * conn, const char* stmtName, const char* query, int nParams, const Oid* paramTypes),
    (conn, stmtName, query, nParams, paramTypes))
VLM_LIBPQ_CALL(PGresult*, PQexecPrepared,
    (PGconn * conn, const char* stmtName, int nParams, const char* const* paramValues, const int* paramLengths,
        const int* paramFormats, int resultFormat),
    (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
VLM_LIBPQ_CALL(int, PQsendQueryParams,
    (PGconn * conn, const char* command, int nParams, const Oid* paramTypes, const char* const* paramValues,
        const int* paramLengths, const int* paramFormats, int resultFormat),
    (conn, command, nParams, paramTypes, paramValues, paramLengths, paramFormats, resultFormat))
VLM_LIBPQ_CALL(int, PQsendQueryPrepared,
    (PGconn * conn, const char* stmtName, int nParams, const char* const* paramValues, const int* paramLengths,
        const int* paramFormats, int resultFormat),
    (conn, stmtName, nParams, paramValues, paramLengths, paramFormats, resultFormat))
VLM_LIBPQ_CALL(PGresult*, PQgetResult, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(int, PQenterPipelineMode, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(int, PQexitPipelineMode, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(int, PQpipelineSync, (PGconn * conn), (conn))
VLM_LIBPQ_CALL(void, PQclear, (PGresult * res), (res))
VLM_LIBPQ_CALL(ExecStatusType, PQresultStatus, (const PGresult* res), (res))
VLM_LIBPQ_CALL(char*, PQresultErrorMessage, (const PGresult* res), (res))
VLM_LIBPQ_CALL(char*, PQresultErrorField, (const PGresult* res, int fieldcode), (res, fieldcode))
VLM_LIBPQ_CALL(int, PQntuples, (const PGresult* res), (res))
VLM_LIBPQ_CALL(int, PQnfields, (const PGresult* res), (res))
VLM_LIBPQ_CALL(int, PQfnumber, (const PGresult* res, const char* name), (res, name))
VLM_LIBPQ_CALL(char*, PQgetvalue, (const PGresult* res, int row, int column), (res, row, column))
VLM_LIBPQ_CALL(int, PQgetlength, (const PGresult* res, int row, int column), (res, row, column))
VLM_LIBPQ_CALL(char*, PQcmdStatus, (PGresult * res), (res))
VLM_LIBPQ_CALL(char*, PQcmdTuples, (PGresult * res), (res))

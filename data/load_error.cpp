/*
 * Turns whatever a failed load threw into one LoadError sentence naming the file. A LoadError
 * passes through unchanged, a memory shortage gets one advice text, and any other failure gets an
 * unexpected-error text.
 */
#include "data/load_error.h"

#include <new>
#include <system_error>

namespace norvanta::data {

namespace {

Message MemoryShort() {
    return NORVANTA_TEXT("data", "la memoria non basta per leggerne i luoghi; chiudi altri programmi e riprova");
}

LoadError Unexpected(std::string_view file, const std::exception& error) {
    return LoadError(
        file, Message(NORVANTA_TEXT("data", "la lettura si è interrotta per un errore inatteso (%1)"), error.what()));
}

}  // namespace

LoadError::LoadError(std::string_view file, Message cause)
    : MessageError(Message(NORVANTA_TEXT("data", "%1: %2."), file, std::move(cause))) {}

LoadError LoadFailure(std::string_view file, std::exception_ptr failure) {
    try {
        // Rethrowing lets the catch clauses sort the failure by type. Their order matters:
        // LoadError and std::system_error must come before the broader std::exception, which would
        // otherwise catch them.
        std::rethrow_exception(failure);
    } catch (const LoadError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return LoadError(file, MemoryShort());
    } catch (const std::system_error& error) {
        // A thread the system has no room to start says resource_unavailable_try_again.
        if (error.code() == std::errc::resource_unavailable_try_again) return LoadError(file, MemoryShort());
        return Unexpected(file, error);
    } catch (const std::exception& error) {
        return Unexpected(file, error);
    } catch (...) {
        return LoadError(file, NORVANTA_TEXT("data", "la lettura si è interrotta per un errore inatteso"));
    }
}

}  // namespace norvanta::data

#include "data/load_error.h"

#include <new>
#include <system_error>

namespace norvanta::data {

namespace {

constexpr std::string_view kMemoryShort = "la memoria non basta per leggerne i luoghi";

LoadError Unexpected(std::string_view file, const std::exception& error) {
    return LoadError(file, std::string("la lettura si è interrotta per un errore inatteso (") + error.what() + ")");
}

}  // namespace

LoadError LoadFailure(std::string_view file, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const LoadError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return LoadError(file, kMemoryShort);
    } catch (const std::system_error& error) {
        // A thread the system has no room to start says resource_unavailable_try_again.
        if (error.code() == std::errc::resource_unavailable_try_again) return LoadError(file, kMemoryShort);
        return Unexpected(file, error);
    } catch (const std::exception& error) {
        return Unexpected(file, error);
    } catch (...) {
        return LoadError(file, "la lettura si è interrotta per un errore inatteso");
    }
}

}  // namespace norvanta::data

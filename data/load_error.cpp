#include "data/load_error.h"

#include <new>

namespace norvanta::data {

LoadError LoadFailure(std::string_view file, std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const LoadError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return LoadError(file, "la memoria non basta per leggerne i luoghi");
    } catch (const std::exception& error) {
        return LoadError(file, std::string("la lettura si è interrotta per un errore inatteso (") + error.what() + ")");
    } catch (...) {
        return LoadError(file, "la lettura si è interrotta per un errore inatteso");
    }
}

}  // namespace norvanta::data

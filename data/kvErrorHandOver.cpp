/*
 * Turns the parameters into "name=value" lines separated by CRLF, with a NULL value written as an
 * empty text after the equals sign.
 */
#include "data/kvErrorHandOver.h"

namespace kv {

std::string ParamsSQLText(const platform::TParams& params) {
    std::string text;
    for (int i = 0; i < params.Count(); ++i) {
        const platform::TParam& param = params[i];
        if (!text.empty()) text += "\r\n";
        text += param.Name + "=" + (param.IsNull() ? std::string() : param.AsString());
    }
    return text;
}

}  // namespace kv

/*
 * Feeds a complete document to expat and passes its elements and text on to the caller's
 * SaxHandler. parseXml checks the size, then installs C callbacks that all reach one ParseState on
 * its stack through expat's user data pointer. A callback that meets something unacceptable
 * records a reason and stops the parser, and parseXml reports that reason ahead of expat's own
 * error.
 */
#include "weathermodel/SafeXml.h"

// Debian's expat is built with DTD support; this makes its header declare the amplification
// guard's settings.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <memory>

namespace lumora {
namespace {

struct ParseState {
    XML_Parser parser = nullptr;
    SaxHandler* handler = nullptr;
    int maxDepth = 0;
    int depth = 0;
    std::string refusal;  // why the parse was stopped by us; empty when expat failed on its own
};

// The first reason wins, as expat may still deliver a few callbacks after a stop. XML_FALSE makes
// the stop final rather than a pause, so XML_Parse returns an error.
void refuse(ParseState& state, const char* reason) {
    if (state.refusal.empty()) state.refusal = reason;
    XML_StopParser(state.parser, XML_FALSE);
}

ParseState& stateOf(void* userData) {
    return *static_cast<ParseState*>(userData);
}

void onStart(void* userData, const XML_Char* name, const XML_Char** attributes) {
    ParseState& state = stateOf(userData);
    // The root counts as depth 1: with a limit of 64, the 65th nested element is refused before
    // the handler sees its start.
    if (++state.depth > state.maxDepth) {
        refuse(state, "elements nested too deeply");
        return;
    }
    SaxHandler::Attributes map;
    // expat passes names and values alternately, ended by a null name, hence the step of 2. A
    // repeated attribute is already an expat error, so emplace meets no duplicates.
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        map.emplace(attribute[0], attribute[1]);
    }
    state.handler->startElement(name, map);
}

void onEnd(void* userData, const XML_Char* name) {
    ParseState& state = stateOf(userData);
    --state.depth;
    state.handler->endElement(name);
}

// `text` has no terminating zero, so the length is required. expat may split one run of text over
// several calls; handlers have to join the pieces.
void onCharacters(void* userData, const XML_Char* text, int length) {
    stateOf(userData).handler->characters(std::string(text, static_cast<size_t>(length)));
}

void onDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    refuse(stateOf(userData), "document type declarations are not accepted");
}

// A declaration can only stand inside a document type declaration, so onDoctype's reason normally
// comes first and is the one reported.
void onEntityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int,
                         const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    refuse(stateOf(userData), "entity declarations are not accepted");
}

// Never loads anything: an external entity reference is an error.
int onExternalEntity(XML_Parser, const XML_Char*, const XML_Char*, const XML_Char*,
                     const XML_Char*) {
    return XML_STATUS_ERROR;
}

void install(XML_Parser parser, ParseState& state) {
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, onStart, onEnd);
    XML_SetCharacterDataHandler(parser, onCharacters);
    XML_SetStartDoctypeDeclHandler(parser, onDoctype);
    XML_SetEntityDeclHandler(parser, onEntityDeclaration);
    XML_SetExternalEntityRefHandler(parser, onExternalEntity);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
    // Once 65536 bytes (1 << 16) have been processed, expat fails the parse if entity expansion
    // amplifies the input more than 20 times.
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser, 20.0f);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser, 1u << 16);
#endif
}

}  // namespace

bool parseXml(const std::string& document, SaxHandler& handler, const SaxLimits& limits,
              std::string* error) {
    auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    // Checked before any parsing. The size is later passed to expat as an int, so `maxBytes` must
    // not exceed what an int holds.
    if (document.size() > limits.maxBytes) return fail("reply too large");
    // No encoding is forced: the document's declaration names it (expat reads UTF-8, UTF-16,
    // ISO-8859-1 and US-ASCII, refuses any other) and the handlers get UTF-8 either way.
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                   XML_ParserFree);
    if (!parser) return fail("cannot create an XML parser");
    ParseState state;
    state.parser = parser.get();
    state.handler = &handler;
    state.maxDepth = limits.maxDepth;
    install(parser.get(), state);
    // XML_TRUE marks this as the last piece, so a truncated or empty document is an error instead
    // of a wait for more.
    XML_Status status =
        XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
    // Must come before the status test: after a stop expat itself only knows that parsing was
    // aborted.
    if (!state.refusal.empty()) return fail(state.refusal);
    if (status != XML_STATUS_OK) {
        return fail(std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                    std::to_string(XML_GetCurrentLineNumber(parser.get())));
    }
    return true;
}

}  // namespace lumora

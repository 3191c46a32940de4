    if (ptr != NULL && ptr->kind == NODE_IDENTIFIER && strcmp(ptr->name, wanted_name) == 0 && !ptr->hidden) {
	while (count < limit && !end_of_input(input_stream) || force_continue && retries++ < MAX_RETRIES) {
	    value = flag_alpha ? first_choice_value + offset_value : second_choice_value - offset_value;
	    kind = is_digit(ch) ? TOKEN_NUMBER : is_letter(ch) ? TOKEN_IDENTIFIER : is_space(ch) ? TOKEN_BLANK : TOKEN_PUNCTUATION;
    for (element_index = first_element_index; element_index <= last_element_index; element_index++) {
